/*
 * Checks how an iso animation keeps per-frame offsets, boxes and properties, and how it carries
 * them through its binary and text forms. Sample builds the two-frame animation that several tests
 * start from: they write it to a memory file, seek back to the start and read it into a fresh
 * object, which ExpectSameFrames compares frame by frame. The damage tests alter the bytes or text
 * and look at what the reader keeps. The last test goes through packs and the resource manager, so
 * images and sounds arrive by way of handles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gfx/NGfxAnimFrame.h"
#include "Plat/PlatByteReader.h"
#include "Support/LogCapture.h"
#include "Support/MemTextFile.h"
#include "Support/ResourceFixture.h"
#include "Sys/NSysLexer.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysRef.h"
#include "World/IsoAnimation.h"
#include "World/IsoImageRef.h"
#include "World/ResourceManager.h"

namespace {

// Two frames in one layer over two images: frame 0 has offsets, boxes given
// out of key order and properties; frame 1 is all zero.
NSysRef<IsoAnimation> Sample()
{
    NSysRef<IsoAnimation> animation(new IsoAnimation);
    animation->AddImage("park\\a.img", -1);
    animation->AddImage("park\\b.img", -1);
    animation->AddLayer(7, -1);
    animation->SetFrameCount(2);
    animation->SetRate(12);
    animation->SetPlayMode(IsoAnimation::kLoop);
    animation->SetSize(40, 30);
    for (int32_t frame = 0; frame < 2; ++frame) {
        NGfxAnimFrame record;
        record.image = int16_t(frame);
        record.x = int16_t(3 * frame - 2);
        record.y = 5;
        // The value needs more than 16 bits, so a field cut to 16 would lose the upper part and
        // come back as 1.
        record.flags = frame == 0 ? 0x30001 : 0;
        record.Store(animation->GetFrame(0, frame));
    }
    IsoAnimationFrame& first = animation->GetIsoFrame(0);
    first.screenDx = 0;
    first.screenDy = 5;
    first.worldDx = -1;
    first.worldDy = 2;
    first.worldDz = 3;
    // The keys arrive as 3, 0, 3 and the list must end as 0, 3, 3, with the x = 1 box still before
    // the x = 9 one.
    IsoAnimation::AddBox(first, {3, 1, 2, 3, 4, 5, 6}, true);
    IsoAnimation::AddBox(first, {0, -7, 0, 0, 10, 10, 1}, true);
    IsoAnimation::AddBox(first, {3, 9, 9, 9, 1, 1, 1}, true);
    first.properties.SetInteger(301, 42);
    return animation;
}

// Uses EXPECT because gtest's ASSERT macros do not compile in a function that returns a value. The
// string takes its length from the file, so the bytes need no terminator.
std::string TextOf(IsoAnimation& animation)
{
    NSysMemFile file;
    EXPECT_TRUE(animation.WriteText(&file));
    return {reinterpret_cast<const char*>(file.GetData()), file.GetFileSize()};
}

// Compares properties by key and integer, so a string property needs a check of its own. The
// ASSERTs on the counts guard the indexing into b, but they leave this helper alone: the calling
// test goes on.
void ExpectSameFrames(IsoAnimation& a, IsoAnimation& b)
{
    ASSERT_EQ(a.GetFrameCount(), b.GetFrameCount());
    for (int32_t frame = 0; frame < a.GetFrameCount(); ++frame) {
        const IsoAnimationFrame& x = a.GetIsoFrame(frame);
        const IsoAnimationFrame& y = b.GetIsoFrame(frame);
        EXPECT_EQ(x.screenDx, y.screenDx);
        EXPECT_EQ(x.screenDy, y.screenDy);
        EXPECT_EQ(x.worldDx, y.worldDx);
        EXPECT_EQ(x.worldDy, y.worldDy);
        EXPECT_EQ(x.worldDz, y.worldDz);
        EXPECT_EQ(x.boxes, y.boxes);
        ASSERT_EQ(x.properties.GetCount(), y.properties.GetCount());
        for (int32_t i = 0; i < x.properties.GetCount(); ++i) {
            EXPECT_EQ(x.properties.GetEntry(i).key, y.properties.GetEntry(i).key);
            EXPECT_EQ(x.properties.GetEntry(i).integer, y.properties.GetEntry(i).integer);
        }
    }
}

class IsoAnimationTest : public ResourceFixture {};

TEST_F(IsoAnimationTest, BoxesAreKeptInKeyOrderAndEqualKeysKeepTheirOrder)
{
    NSysRef<IsoAnimation> animation = Sample();
    const std::vector<IsoBox>& boxes = animation->GetIsoFrame(0).boxes;
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].key, 0);
    EXPECT_EQ(boxes[1].x, 1);
    EXPECT_EQ(boxes[2].x, 9);
    // The answer is an index into the sorted list: of the two boxes with key 3, at 1 and 2, the
    // first is found. Frame 1 has no boxes, hence -1.
    EXPECT_EQ(animation->FindBox(0, 3), 1);
    EXPECT_EQ(animation->FindBox(1, 3), -1);
    // Replaces the first box with that key in place: index 1 goes from x 1 to x 5 and the count
    // stays 3.
    animation->SetBox(0, {3, 5, 5, 5, 2, 2, 2});
    EXPECT_EQ(animation->GetBox(0, 1).x, 5);
    EXPECT_EQ(animation->GetBoxCount(0), 3);
}

TEST_F(IsoAnimationTest, BinaryRoundTripKeepsFramesAndPatchesTheSectionLength)
{
    NSysRef<IsoAnimation> animation = Sample();
    animation->GetIsoFrame(1).boxes.push_back({5, 0, 0, 0, 0, 0, 0});  // size 0 reads as 1
    NSysMemFile file;
    ASSERT_TRUE(animation->WriteBinary(&file));

    NSysMemFile base;
    // The qualified call writes the base class's part alone; its size is where the iso section
    // starts in the full file.
    ASSERT_TRUE(animation->NGfxAnimation::Write(&base, false));
    const uint32_t isoStart = base.GetFileSize();
    PlatByteReader in(file.GetData() + isoStart, file.GetFileSize() - isoStart);
    EXPECT_EQ(in.U32(), 0x414F5349u);  // "ISOA"
    // The length leaves out the magic and the length field itself, four bytes each, hence the 8.
    EXPECT_EQ(in.U32(), file.GetFileSize() - isoStart - 8);

    file.Seek(0, NSysFile::begin);
    NSysRef<IsoAnimation> read(new IsoAnimation);
    ASSERT_EQ(read->ReadBinary(&file), IsoAnimation::ReadResult::kRead);
    EXPECT_EQ(read->GetFramesPerSecond(), 12);
    EXPECT_EQ(read->GetPlayMode(), IsoFrames::playLoop);
    EXPECT_EQ(read->GetFrameWidth(), 40);
    // The source is changed to what the reader makes of it, or the comparison would fail on size 0
    // against 1.
    animation->GetIsoFrame(1).boxes.back() = {5, 0, 0, 0, 1, 1, 1};
    ExpectSameFrames(*animation, *read);
}

TEST_F(IsoAnimationTest, TextWriterLinesAndRoundTrip)
{
    NSysRef<IsoAnimation> animation = Sample();
    NSysMemFile baseFile;
    ASSERT_TRUE(animation->NGfxAnimation::WriteText(&baseFile));
    const std::string base(reinterpret_cast<const char*>(baseFile.GetData()), baseFile.GetFileSize());
    const std::string text = TextOf(*animation);
    // Frame 1 has nothing but zeros and comes out as a bare Frame and End, while a pair with one
    // zero, such as Relative2D 0 5, is written whole.
    EXPECT_EQ(text, "IsoAnimation\n" + base +
                        "  Frame 0\n"
                        "    Relative2D 0 5\n"
                        "    RelativeWorld -1 2 3\n"
                        "    BBox 0 -7 0 0 10 10 1\n"
                        "    BBox 3 1 2 3 4 5 6\n"
                        "    BBox 3 9 9 9 1 1 1\n"
                        "    KeyList\n"
                        "      Key 301 Integer 42\n"
                        "    End\n"
                        "  End\n"
                        "  Frame 1\n"
                        "  End\n"
                        "End\n");

    NSysMemFile file;
    file.Write(text.data(), uint32_t(text.size()));
    file.Seek(0, NSysFile::begin);
    NSysLexer lexer;
    lexer.Attach(&file);
    NSysRef<IsoAnimation> read(new IsoAnimation);
    ASSERT_TRUE(read->ReadText(lexer));
    EXPECT_EQ(read->GetImageCount(), 2);
    ExpectSameFrames(*animation, *read);
    EXPECT_EQ(TextOf(*read), text);
}

TEST_F(IsoAnimationTest, ATextFrameBlockPastTheFrameCountIsSkipped)
{
    // The Animation block makes a single frame, so 0 is the one valid number. The block for frame
    // 5 must still be consumed up to its End, or the Frame 0 block after it would be missed.
    const std::string text = "IsoAnimation Animation Flags 0 FPS 0 Layer 0 Frame 0 0 \"@\" End End\n"
                             "Frame 5 Relative2D 9 9 BBox 0 1 1 1 1 1 1 End\n"
                             "Frame 0 Relative2D 4 4 End End\n";
    NSysMemFile file;
    file.Write(text.data(), uint32_t(text.size()));
    file.Seek(0, NSysFile::begin);
    NSysLexer lexer;
    lexer.Attach(&file);
    NSysRef<IsoAnimation> read(new IsoAnimation);
    ASSERT_TRUE(read->ReadText(lexer));
    ASSERT_EQ(read->GetFrameCount(), 1);
    EXPECT_EQ(read->GetScreenDx(0), 4);
    EXPECT_EQ(read->GetBoxCount(0), 0);
}

TEST_F(IsoAnimationTest, AnAnimationBlockThatIsRefusedFailsTheWholeText)
{
    // The block is refused at its last layer; what it leaves unread must not
    // be taken for the rest of the iso animation.
    std::string layers;
    for (int32_t layer = 0; layer <= NGfxAnimation::kMaxLayers; ++layer)
        layers += "Layer 1 Frame 0 0 \"@\" End ";
    MemTextFile in("IsoAnimation Animation " + layers + "End End");
    NSysLexer lexer;
    lexer.Attach(&in);
    NSysRef<IsoAnimation> read(new IsoAnimation);
    LogCapture log;
    EXPECT_FALSE(read->ReadText(lexer));
    EXPECT_NE(log.Text().find("More than 255 layers"), std::string::npos) << log.Text();
}

TEST_F(IsoAnimationTest, AMissingOrDamagedIsoSectionKeepsTheBaseDataWithEmptyFrames)
{
    NSysRef<IsoAnimation> animation = Sample();
    NSysMemFile base;
    ASSERT_TRUE(animation->NGfxAnimation::Write(&base, false));
    const std::vector<uint8_t> baseBytes(base.GetData(), base.GetData() + base.GetFileSize());
    const std::vector<uint8_t> whole = AnimationBytes(*animation);

    std::vector<uint8_t> wrongMagic = whole;
    wrongMagic[baseBytes.size()] = 'X';
    std::vector<uint8_t> tooManyBoxes = whole;
    // The 8 steps over magic and length, the 7 over what frame 0 stores in front of its count. A
    // count of 200 asks for more box bytes than the file has left.
    tooManyBoxes[baseBytes.size() + 8 + 7] = 200;  // frame 0's box count
    // The cut at 20 keeps the box count at offset 15 and four bytes of the first box; the cut in
    // the key list loses a single byte at the very end.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"missing", baseBytes},
        {"wrong magic", wrongMagic},
        {"cut in a box", std::vector<uint8_t>(whole.begin(), whole.begin() + ptrdiff_t(baseBytes.size()) + 20)},
        {"cut in the last key list", std::vector<uint8_t>(whole.begin(), whole.end() - 1)},
        {"box count past the end", tooManyBoxes},
    };
    for (const auto& c : cases) {
        NSysMemFile file;
        file.Write(c.bytes.data(), uint32_t(c.bytes.size()));
        file.Seek(0, NSysFile::begin);
        NSysRef<IsoAnimation> read(new IsoAnimation);
        EXPECT_EQ(read->ReadBinary(&file), IsoAnimation::ReadResult::kNoIsoSection) << c.what;
        ASSERT_EQ(read->GetFrameCount(), 2) << c.what;
        EXPECT_EQ(read->GetFramesPerSecond(), 12) << c.what;
        // In the case that lacks just the last byte, frame 0 was intact, with dy 5, three boxes
        // and a property. Even so nothing of it may remain: a partly read section is dropped as a
        // whole.
        for (int32_t frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(read->GetScreenDy(frame), 0) << c.what;
            EXPECT_EQ(read->GetBoxCount(frame), 0) << c.what;
            EXPECT_EQ(read->GetIsoFrame(frame).properties.GetCount(), 0) << c.what;
        }
    }
}

TEST_F(IsoAnimationTest, AFrameOfMoreThan255BoxesIsNotWritten)
{
    NSysRef<IsoAnimation> animation = Sample();
    // One past the limit: 255 is the largest count a single byte holds, and 256 would wrap to 0.
    animation->GetIsoFrame(1).boxes.assign(256, IsoBox{1, 0, 0, 0, 1, 1, 1});
    NSysMemFile file;
    EXPECT_FALSE(animation->WriteBinary(&file));
    // The refusal comes before the first byte goes out, so the same file can take the second
    // attempt.
    EXPECT_EQ(file.GetFileSize(), 0u);
    animation->GetIsoFrame(1).boxes.resize(255);
    EXPECT_TRUE(animation->WriteBinary(&file));
}

TEST_F(IsoAnimationTest, LayersDrawTheirImagesThroughHandlesAndSoundsComeByName)
{
    WritePack("park.res", {{"a.img", ImageBytes(3, 3, 1)}});
    NSysRef<IsoAnimation> animation = Sample();
    // Load gives a copy of the packed record, so the change counts only once Store puts it back.
    NGfxAnimFrame record = NGfxAnimFrame::Load(animation->GetFrame(0, 1));
    record.image = 9;  // not in the image list
    record.Store(animation->GetFrame(0, 1));
    animation->GetIsoFrame(1).properties.SetString(IsoAnimationFrame::kSoundKey, "Sfx\\Tone.wav");
    WritePack("park.a", {{"walk.anm", AnimationBytes(*animation)}});

    NSysRef<AnimationHandle> handle(ResourceManager::Get()->GetAnimation("park\\walk.anm"));
    handle->NSysObject::Release();
    IsoAnimation* loaded = handle->GetAnimation();
    ASSERT_NE(loaded, nullptr);
    const IsoFrames::Layer first = loaded->GetLayer(0, 0);
    ASSERT_NE(first.image, nullptr);
    EXPECT_EQ(first.image->GetWidth(), 3);
    EXPECT_EQ(first.dx, -2);
    EXPECT_EQ(first.dy, 5);
    EXPECT_EQ(first.flags, 0x30001);
    EXPECT_EQ(loaded->GetLayer(1, 0).image, nullptr);
    EXPECT_EQ(loaded->GetSound(0), nullptr);
    // The sound comes as a handle under the lower-cased name and is not loaded yet. The packs
    // written here do not hold it, and the log still stays empty.
    auto* sound = static_cast<SoundHandle*>(loaded->GetSound(1));
    ASSERT_NE(sound, nullptr);
    EXPECT_STREQ(sound->GetName(), "sfx\\tone.wav");
    EXPECT_FALSE(sound->IsLoaded());
    EXPECT_EQ(m_log.Text(), "");
}

}  // namespace
