/*
 * Tests animations through both of their stored forms, binary and text, and through direct edits
 * of layers and frames. A sample animation is built, written to a memory file, rewound and read
 * into a second object, and the two are compared record by record. Older and damaged files are put
 * together byte by byte, so that the reader meets layouts the writer wouldn't produce. Frame
 * records live in the animation as raw bytes, which the helpers load into a struct and store back.
 * The stream must be rewound between writing and reading, as both move the same position.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxAnimation.h"
#include "Gfx/NGfxImage.h"
#include "Plat/PlatByteWriter.h"
#include "Support/LogCapture.h"
#include "Support/MemTextFile.h"
#include "Sys/NSysFileException.h"
#include "Sys/NSysLexer.h"
#include "Sys/NSysMemFile.h"

namespace {

// Returns a copy, so changing it leaves the animation alone until PutFrame stores it back.
NGfxAnimFrame FrameAt(NGfxAnimation& anim, int32_t layer, int32_t frame)
{
    return NGfxAnimFrame::Load(anim.GetFrame(layer, frame));
}

void PutFrame(NGfxAnimation& anim, int32_t layer, int32_t frame, NGfxAnimFrame record)
{
    record.Store(anim.GetFrame(layer, frame));
}

// Two images, two layers of three frames, records of 12 bytes with a tail.
void BuildSample(NGfxAnimation& anim)
{
    anim.SetName("Walk");
    anim.SetRate(12);
    anim.SetPlayMode(NGfxAnimation::kPingPong);
    anim.SetSize(40, -30);
    anim.SetFrameSize(12);
    // Frame count and record size are set before the layers are added, and the loops below rely on
    // all three records existing in each layer. The negative height and the layer id above 2^31
    // show whether the stored fields keep their sign and full width.
    anim.AddImage("Gui\\frame0.bmp", -1);
    anim.AddImage("frame1", -1);
    anim.SetFrameCount(3);
    anim.AddLayer(7, -1);
    anim.AddLayer(0xFFFFFFF0u, -1);
    for (int32_t layer = 0; layer < 2; ++layer) {
        for (int32_t frame = 0; frame < 3; ++frame) {
            PutFrame(anim, layer, frame,
                     {int16_t(frame % 2), int16_t(layer * 10 + frame), int16_t(-frame), frame * 1000});
            // The struct fills the first 10 bytes (three of 16 bits and one of 32). Bytes 10 and
            // 11 are the tail, which has to be written through the raw pointer and must survive a
            // round trip as well.
            anim.GetFrame(layer, frame)[10] = uint8_t(0xA0 + frame);
            anim.GetFrame(layer, frame)[11] = uint8_t(layer);
        }
    }
}

std::vector<uint8_t> Bytes(NSysMemFile& file)
{
    return {file.GetData(), file.GetData() + file.GetFileSize()};
}

void ExpectSameLayers(NGfxAnimation& a, NGfxAnimation& b)
{
    // An ASSERT leaves only this helper and not the calling test, but it keeps the loops below
    // from reading records that one side lacks.
    ASSERT_EQ(a.GetLayerCount(), b.GetLayerCount());
    ASSERT_EQ(a.GetFrameCount(), b.GetFrameCount());
    ASSERT_EQ(a.GetFrameSize(), b.GetFrameSize());
    for (int32_t layer = 0; layer < a.GetLayerCount(); ++layer) {
        EXPECT_EQ(a.GetLayerId(layer), b.GetLayerId(layer));
        // Comparing raw bytes over the full record size takes in the tail that the struct doesn't
        // hold.
        for (int32_t frame = 0; frame < a.GetFrameCount(); ++frame)
            EXPECT_EQ(0, std::memcmp(a.GetFrame(layer, frame), b.GetFrame(layer, frame), size_t(a.GetFrameSize())));
    }
}

}  // namespace

TEST(NGfxAnimationTest, BinaryRoundTripKeepsNamesLayersAndRecords)
{
    NGfxAnimation written;
    BuildSample(written);
    NSysMemFile file;
    ASSERT_TRUE(written.Write(&file, false));
    file.Seek(0, NSysFile::begin);

    NGfxAnimation read;
    read.AddLayer(99, -1);  // an earlier animation's layer does not survive
    ASSERT_TRUE(read.Read(&file));
    // Reading has to stop exactly at the end, since embedded images may follow an animation in the
    // same stream.
    EXPECT_EQ(file.GetPosition(), int32_t(file.GetFileSize()));
    EXPECT_STREQ(read.GetName(), "Walk");
    EXPECT_FALSE(read.IsEmbedded());
    EXPECT_EQ(read.GetRate(), 12);
    EXPECT_EQ(read.GetPlayMode(), NGfxAnimation::kPingPong);
    EXPECT_EQ(read.GetWidth(), 40);
    EXPECT_EQ(read.GetHeight(), -30);
    ASSERT_EQ(read.GetImageCount(), 2);
    EXPECT_STREQ(read.GetImageRef(0)->name, "Gui\\frame0.bmp");
    EXPECT_STREQ(read.GetImageRef(1)->name, "frame1");
    // The records account for 72 of these bytes: 3 frames, 2 layers, 12 bytes each.
    EXPECT_EQ(read.GetDataSize(), 3 * 2 * 12 + 4);
    ExpectSameLayers(written, read);
}

TEST(NGfxAnimationTest, EmbeddedImagesFollowAsNativeImageFiles)
{
    NGfxAnimation written;
    BuildSample(written);
    auto* image = new NGfxImage;
    NGfxImageDesc desc;
    desc.width = 3;
    desc.height = 2;
    desc.pixelFormatId = NGfxPixelFormat::kRgb565;
    desc.flags = NGfxImageDesc::kRaw;
    ASSERT_TRUE(image->Create(desc, nullptr, true, nullptr, false));
    // Only the second reference gets an image, so the first stands for one that was never loaded.
    written.GetImageRef(1)->SetImage(image);
    EXPECT_EQ(written.GetImage(1), image);
    EXPECT_EQ(written.GetImage(0), nullptr);

    NSysMemFile file;
    ASSERT_TRUE(written.Write(&file, true));
    file.Seek(0, NSysFile::begin);
    NGfxAnimation read;
    ASSERT_TRUE(read.Read(&file));
    EXPECT_TRUE(read.IsEmbedded());
    ASSERT_EQ(read.GetImageCount(), 2);
    // With embedded images the names are not kept, not even for the reference that has no image.
    EXPECT_STREQ(read.GetImageRef(0)->name, "");
    EXPECT_STREQ(read.GetImageRef(1)->name, "");
    ExpectSameLayers(written, read);

    NGfxImage* follower = nullptr;
    // Read leaves the stream at the first image. A single image takes it to the end, so the empty
    // first reference added nothing to the file.
    ASSERT_EQ(NGfxImage::ReadFile(follower, &file, 2), 0);
    EXPECT_EQ(follower->GetDesc().width, 3);
    EXPECT_EQ(file.GetPosition(), int32_t(file.GetFileSize()));
    // ReadFile created this image for the caller, who has to free it.
    delete follower;
}

TEST(NGfxAnimationTest, ReadsVersion100)
{
    PlatByteWriter out;
    out.Bytes("ANIM", 4);
    out.U16(0x0100);
    // The name fills its field completely, so the reader has to end the string itself and not run
    // on into the rate.
    out.Bytes("Run-name-of-33-bytes-no-terminat!", 33);  // no NUL in the field
    out.U8(5);                                           // rate
    out.U8(1);                                           // loop
    out.U8(1);                                           // layers
    out.U16(3);                                          // frames
    out.U16(2);                                          // images
    out.I16(64);
    out.I16(48);
    out.U32(0xDEADBEEF);  // reserved
    for (const char* name : {"first.bmp", "second.bmp"}) {
        out.U32(0);
        out.Name(name, 32);
    }
    // Guards the hand-made layout: 6 bytes of magic and version, 48 of header and two image
    // entries of 4 + 32 bytes.
    ASSERT_EQ(out.Size(), 6u + 48 + 72);
    // The layer's id, followed by its three records. This version stores no record size, so the
    // reader has to assume 10 bytes.
    out.U32(4);
    for (int frame = 0; frame < 3; ++frame) {
        // The first frame names image -1, so the field must be read as signed.
        out.I16(int16_t(frame - 1));
        out.I16(int16_t(frame));
        out.I16(int16_t(2 * frame));
        out.I32(frame);
    }
    MemTextFile file(std::string_view(reinterpret_cast<const char*>(out.Bytes().data()), out.Size()));

    NGfxAnimation anim;
    ASSERT_TRUE(anim.Read(&file));
    EXPECT_EQ(file.GetPosition(), int32_t(out.Size()));
    EXPECT_STREQ(anim.GetName(), "Run-name-of-33-bytes-no-terminat!");
    EXPECT_EQ(anim.GetRate(), 5);
    EXPECT_EQ(anim.GetPlayMode(), NGfxAnimation::kLoop);
    EXPECT_EQ(anim.GetFrameSize(), 10);
    EXPECT_STREQ(anim.GetImageRef(1)->name, "second.bmp");
    ASSERT_EQ(anim.GetLayerCount(), 1);
    EXPECT_EQ(anim.GetLayerId(0), 4u);
    EXPECT_EQ(FrameAt(anim, 0, 2), (NGfxAnimFrame{1, 2, 4, 2}));
    EXPECT_EQ(FrameAt(anim, 0, 0).image, -1);
}

TEST(NGfxAnimationTest, MalformedFilesLeaveAnEmptyAnimation)
{
    NGfxAnimation sample;
    BuildSample(sample);
    NSysMemFile good;
    ASSERT_TRUE(sample.Write(&good, false));
    const std::vector<uint8_t> bytes = Bytes(good);
    // The record size field follows the name "Walk".
    const size_t recordSizeAt = 7 + 4 + 11;
    const size_t layersAt = 7 + 4 + 2;

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        // Bad values make Read return false and log the reason, whereas a file that ends too early
        // makes it throw.
        bool throws;
        const char* log;
    };
    // Patches a copy, so each case differs from the good file in one place only.
    auto with = [&](size_t offset, std::vector<uint8_t> patch) {
        std::vector<uint8_t> b = bytes;
        std::copy(patch.begin(), patch.end(), b.begin() + ptrdiff_t(offset));
        return b;
    };
    auto record = [&](int32_t size) {
        // Lowest byte first, as the file stores it: -1 becomes four bytes of 0xFF.
        return with(recordSizeAt, {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)});
    };
    const Case cases[] = {
        {"magic", with(0, {'A', 'N', 'I', 'X'}), false, "Not an animation file"},
        {"version 0x0300", with(4, {0x00, 0x03}), false, "Unknown version"},
        {"record size 0", record(0), false, "outside 10..256"},
        {"record size 9", record(9), false, "outside 10..256"},
        {"record size -1", record(-1), false, "outside 10..256"},
        {"record size 2^31-1", record(0x7FFFFFFF), false, "outside 10..256"},
        {"layer count beyond the file", with(layersAt, {0xFF, 0xFF, 0xFF}), false, "past the end"},
        {"truncated body", std::vector<uint8_t>(bytes.begin(), bytes.end() - 3), true, ""},
        {"truncated header", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemTextFile file(std::string_view(reinterpret_cast<const char*>(c.file.data()), c.file.size()));
        NGfxAnimation anim;
        // The animation starts out filled, so the zero counts below prove that a failed Read
        // clears it and doesn't merely leave it unread.
        BuildSample(anim);
        LogCapture log;
        bool threw = false;
        try {
            EXPECT_FALSE(anim.Read(&file));
        } catch (NSysFileException* e) {
            threw = true;
            // The exception is thrown as a pointer, so the catcher has to release it, here through
            // its own Delete.
            e->Delete();
        }
        EXPECT_EQ(threw, c.throws);
        EXPECT_NE(log.Text().find(c.log), std::string::npos) << log.Text();
        EXPECT_EQ(anim.GetLayerCount(), 0);
        EXPECT_EQ(anim.GetImageCount(), 0);
        EXPECT_EQ(anim.GetFrameCount(), 0);
        // The sample had 12, so the record size also falls back to 10, the smallest one accepted.
        EXPECT_EQ(anim.GetFrameSize(), 10);
    }
}

TEST(NGfxAnimationTest, WriteRefusesNamesOverTwoHundredFiftyFiveCharacters)
{
    NGfxAnimation anim;
    BuildSample(anim);
    // One character over the limit. The file must stay empty, so the names have to be checked
    // before the first byte goes out.
    anim.AddImage(std::string(256, 'x').c_str(), -1);
    NSysMemFile file;
    LogCapture log;
    EXPECT_FALSE(anim.Write(&file, false));
    EXPECT_EQ(file.GetFileSize(), 0u);
    EXPECT_NE(log.Text().find("longer than 255"), std::string::npos);
}

TEST(NGfxAnimationTest, TextRoundTrip)
{
    // Keywords are accepted in any case, and a doubled backslash in a quoted name stands for one.
    // The image called @ means no image.
    const char* text = "animation\n"
                       "  flags 1 FPS 8\n"
                       "  FRAMESIZE 32 16\n"
                       "  Layer 3\n"
                       "    Flags 9\n"  // before any frame: no frame to go to
                       "    Frame 1 2 \"Gui\\\\frame0.bmp\"\n"
                       "    Frame -3 4 \"@\"\n"
                       "      Flags 5\n"
                       "    Frame 5 6 \"Gui\\\\frame0.bmp\"\n"
                       "  End\n"
                       "  Layer 4\n"
                       "    Frame 0 0 \"other\"\n"
                       "  End\n"
                       "End\n";
    MemTextFile in(text);
    NSysLexer lexer;
    lexer.Attach(&in);
    NGfxAnimation anim;
    ASSERT_TRUE(anim.ReadText(lexer));
    EXPECT_EQ(anim.GetPlayMode(), 1);
    EXPECT_EQ(anim.GetRate(), 8);
    // Three names are given but one is repeated, and a repeated name shares its image.
    ASSERT_EQ(anim.GetImageCount(), 2);
    EXPECT_STREQ(anim.GetImageRef(0)->name, "Gui\\frame0.bmp");
    ASSERT_EQ(anim.GetFrameCount(), 3);
    EXPECT_EQ(FrameAt(anim, 0, 0), (NGfxAnimFrame{0, 1, 2, 0}));
    EXPECT_EQ(FrameAt(anim, 0, 1), (NGfxAnimFrame{-1, -3, 4, 5}));
    EXPECT_EQ(FrameAt(anim, 0, 2), (NGfxAnimFrame{0, 5, 6, 0}));
    EXPECT_EQ(FrameAt(anim, 1, 0), (NGfxAnimFrame{1, 0, 0, 0}));
    // The second layer has one frame in the text and is filled up to the three of the first with
    // frames that have no image.
    EXPECT_EQ(FrameAt(anim, 1, 1).image, -1);

    NSysMemFile out;
    ASSERT_TRUE(anim.WriteText(&out));
    const std::string written(reinterpret_cast<const char*>(out.GetData()), out.GetFileSize());
    // Writing settles on one spelling and order. Flags that are zero get no line, and the frames
    // filled in for the second layer are now written out.
    EXPECT_EQ(written, "Animation\n"
                       "  Flags 1\n"
                       "  FPS 8\n"
                       "  FrameSize 32 16\n"
                       "  Layer 3\n"
                       "    Frame 1 2 \"Gui\\\\frame0.bmp\"\n"
                       "    Frame -3 4 \"@\"\n"
                       "      Flags 5\n"
                       "    Frame 5 6 \"Gui\\\\frame0.bmp\"\n"
                       "  End\n"
                       "  Layer 4\n"
                       "    Frame 0 0 \"other\"\n"
                       "    Frame 0 0 \"@\"\n"
                       "    Frame 0 0 \"@\"\n"
                       "  End\n"
                       "End\n");

    out.Seek(0, NSysFile::begin);
    NSysLexer again;
    again.Attach(&out);
    NGfxAnimation reread;
    ASSERT_TRUE(reread.ReadText(again));
    EXPECT_STREQ(reread.GetImageRef(0)->name, "Gui\\frame0.bmp");
    // Image indices are part of the records, so they match only if the second reading meets the
    // names in the same order.
    ExpectSameLayers(anim, reread);

    // The only End closes the layer and the animation's own is missing. ReadText fails but keeps
    // the layer read so far, unlike Read, which leaves nothing.
    MemTextFile unfinished("Animation Layer 1 Frame 0 0 \"@\" End");
    NSysLexer cut;
    cut.Attach(&unfinished);
    NGfxAnimation partial;
    EXPECT_FALSE(partial.ReadText(cut));
    EXPECT_EQ(partial.GetLayerCount(), 1);
}

TEST(NGfxAnimationTest, TextHoldsNoMoreLayersThanTheBinaryForm)
{
    // Every layer gets a record for every frame so far: unbounded, layers
    // after many frames would make records by the square of the text.
    for (const int32_t layers : {255, 256}) {
        SCOPED_TRACE(layers);
        std::string text = "Animation\n";
        for (int32_t layer = 0; layer < layers; ++layer)
            text += "  Layer 1 Frame 0 0 \"@\" End\n";
        text += "End\n";
        MemTextFile in(text);
        NSysLexer lexer;
        lexer.Attach(&in);
        NGfxAnimation anim;
        LogCapture log;
        // All the layers share the id 1, so ids need not be unique. 255 layers pass and the 256th
        // is refused with one line in the log.
        EXPECT_EQ(anim.ReadText(lexer), layers == 255);
        EXPECT_EQ(log.Text(), layers == 255 ? "" : "NGfxAnimation::ReadText(): More than 255 layers.\n");
    }
}

TEST(NGfxAnimationTest, EditingFrames)
{
    NGfxAnimation anim;
    anim.SetFrameCount(3);
    anim.AddLayer(1, -1);
    // The counter is an int16_t because braces don't allow narrowing an int into the record's
    // 16-bit fields.
    for (int16_t f = 0; f < 3; ++f)
        PutFrame(anim, 0, f, {f, f, f, f});
    // Growing keeps the records already there and gives the new ones default values.
    anim.SetFrameCount(5);
    for (int16_t f = 0; f < 3; ++f)
        EXPECT_EQ(FrameAt(anim, 0, f), (NGfxAnimFrame{f, f, f, f}));
    EXPECT_EQ(FrameAt(anim, 0, 3), NGfxAnimFrame{});
    EXPECT_EQ(FrameAt(anim, 0, 4), NGfxAnimFrame{});

    PutFrame(anim, 0, 3, {3, 3, 3, 3});
    PutFrame(anim, 0, 4, {4, 4, 4, 4});
    // Record 0 goes to index 3 and the ones it passes, 1 to 3, each move down by one; record 4 is
    // not touched.
    anim.MoveFrame(0, 3, -1);
    const int16_t order[] = {1, 2, 3, 0, 4};
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(FrameAt(anim, 0, f).image, order[f]);
    // The later records move down by one, so 2 comes first. The frame count doesn't shrink with
    // it, which is why index 4 can still be read.
    anim.RemoveFrame(0, 0);
    EXPECT_EQ(FrameAt(anim, 0, 0).image, 2);
    EXPECT_EQ(FrameAt(anim, 0, 4).image, 4);  // the last record stays

    // Inserting at 0 returns the new layer's index and pushes the old layer to 1. The new layer
    // gets default records for the existing frames.
    EXPECT_EQ(anim.AddLayer(2, 0), 0);
    EXPECT_EQ(anim.GetLayerId(1), 1u);
    EXPECT_EQ(FrameAt(anim, 0, 2), NGfxAnimFrame{});
    anim.RemoveLayer(0);
    anim.RemoveLayer(0);
    // Taking away the last layer also resets the frame count, which AddLayer would otherwise use
    // for a new layer.
    EXPECT_EQ(anim.GetFrameCount(), 0);

    // A frame naming an image that does not exist draws nothing.
    EXPECT_EQ(anim.GetImage(5), nullptr);
    EXPECT_EQ(anim.GetImage(-1), nullptr);
}

TEST(NGfxAnimationTest, OneFrameAnimationPlaysOnce)
{
    NGfxAnimation anim;
    // A loop is asked for, but with a single frame there is nothing to repeat, so the animation
    // comes back from the file as kOnce.
    anim.SetPlayMode(NGfxAnimation::kLoop);
    anim.SetFrameCount(1);
    anim.AddLayer(0, -1);
    NSysMemFile file;
    ASSERT_TRUE(anim.Write(&file, false));
    file.Seek(0, NSysFile::begin);
    NGfxAnimation read;
    ASSERT_TRUE(read.Read(&file));
    EXPECT_EQ(read.GetPlayMode(), NGfxAnimation::kOnce);
}
