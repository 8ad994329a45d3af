/*
 * Checks the NIMG image file format by writing images to a memory file and reading them back.
 * Current files come from NGfxImage::WriteFile or are put together by hand; files of versions
 * 0x100 to 0x300 are built field by field, as the reader still takes them. The bytes go through
 * Load, which leaves a result code and a counted image in Loaded, and damaged input must give its
 * particular error code. The class name table is shared between tests, so the fixture registers
 * NGfxImageTE again around each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxImageTE.h"
#include "Plat/PlatByteWriter.h"
#include "SamplePark/SampleRunEncoder.h"
#include "Support/LogCapture.h"
#include "Sys/NSysMemFile.h"

namespace {

// An application's own run-length class, as the game maps "NGfxImageTE" to.
class AppRunImage : public NGfxImageTE {
public:
    NSYS_DECLARE_CREATABLE_CLASS(AppRunImage, NGfxImageTE);
};

// The range constructor copies the bytes, so the result outlives the memory file. A failed write
// does not stop the test here; the caller then gets whatever the file holds.
std::vector<uint8_t> Written(const NGfxImage& image)
{
    NSysMemFile file;
    EXPECT_EQ(NGfxImage::WriteFile(&image, &file), 0);
    return {file.GetData(), file.GetData() + file.GetFileSize()};
}

// Holds the reference taken by Load and gives it back on scope exit, which also covers a test left
// early by an ASSERT. A refused file leaves image null.
struct Loaded {
    int32_t code = 0;
    NGfxImage* image = nullptr;
    ~Loaded()
    {
        if (image)
            image->Release();
    }
};

void Load(const std::vector<uint8_t>& bytes, Loaded& out)
{
    NSysMemFile file;
    file.Write(bytes.data(), uint32_t(bytes.size()));
    // Write moves the position past the bytes, and the reader has to meet the magic first.
    file.Seek(0, NSysFile::begin);
    out.code = NGfxImage::ReadFile(out.image, &file, 2);
    // Pairs with the Release in ~Loaded, which would otherwise give back a reference that was not
    // taken.
    if (out.image)
        out.image->AddRef();
}

class NGfxImageFileTest : public testing::Test {
protected:
    // The game registers the run-length class at start-up; tests that map
    // the name elsewhere put it back.
    void SetUp() override { NGfxImage::RegisterClass(&NGfxImageTE::s_classRecord); }
    void TearDown() override { NGfxImage::RegisterClass(&NGfxImageTE::s_classRecord); }

    // Does not set pitch or data size, so that Create works them out. The casts cut to 16 bits, so
    // sizes must stay below 65536.
    static NGfxImageDesc RawDesc(int32_t width, int32_t height, uint32_t formatId)
    {
        NGfxImageDesc desc;
        desc.width = uint16_t(width);
        desc.height = uint16_t(height);
        desc.pixelFormatId = uint16_t(formatId);
        desc.flags = NGfxImageDesc::kRaw;
        return desc;
    }

    // A sprite of 16-bit pixels: key 0 on the left and at the bottom right.
    static NGfxImageTE* RunSprite(uint32_t formatId = NGfxPixelFormat::kRgb565)
    {
        // Columns 0 and 1 hold the key, and so does i == 14, column 4 of row 2. The other values
        // run from 0x1002 to 0x100D, so none of them turns into a hole by accident. The caller
        // owns the image that is returned.
        const int32_t width = 5, height = 3;
        std::vector<uint16_t> pixels(width * height);
        for (int32_t i = 0; i < width * height; ++i)
            pixels[size_t(i)] = (i % width < 2 || i == 14) ? 0 : uint16_t(0x1000 + i);
        return SampleRunEncoder::MakeImage(reinterpret_cast<const uint8_t*>(pixels.data()), width, height, width * 2,
                                           formatId, 0);
    }

    static void ExpectSame(const NGfxImage& a, const NGfxImage& b)
    {
        EXPECT_EQ(a.GetDesc(), b.GetDesc());
        // An ASSERT, because the memcmp below reads dataSize bytes from both buffers and would run
        // past the shorter one. It leaves only this helper, not the calling test.
        ASSERT_EQ(a.GetDesc().dataSize, b.GetDesc().dataSize);
        EXPECT_EQ(std::memcmp(a.GetPixels(), b.GetPixels(), a.GetDesc().dataSize), 0);
        for (uint32_t i = 0; i < a.GetDesc().paletteCount; ++i)
            EXPECT_EQ(a.GetPalette()[i], b.GetPalette()[i]);
    }
};

TEST_F(NGfxImageFileTest, RoundTrips)
{
    NGfxImage raw16;
    NGfxImageDesc desc = RawDesc(3, 2, NGfxPixelFormat::kRgb565);
    desc.hotSpotX = 7;
    desc.transparentColor = 0x00FF00;
    ASSERT_TRUE(raw16.Create(desc, nullptr, true, nullptr, false));
    // The pitch is rounded up to 4, so a row of 3 * 2 = 6 bytes takes 8 and dataSize is 16. The
    // loop fills the padding too, which gives the memcmp in ExpectSame known values there.
    for (uint32_t i = 0; i < raw16.GetDesc().dataSize; ++i)
        raw16.GetPixels()[i] = uint8_t(i * 13);

    NGfxImage indexed;
    ASSERT_TRUE(indexed.Create(RawDesc(4, 2, NGfxPixelFormat::kIndexed8), nullptr, true, nullptr, false));
    std::vector<NGfxPaletteEntry> palette = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    indexed.SetPalette(3, palette.data(), true);

    // A layout that no built-in format has: 16 bits, 4-4-4 with no alpha.
    const uint32_t odd = NGfxPixelFormat::FindOrRegister(0, 16, 0xF00, 0xF0, 0xF, 0);
    // Ids from here on are handed out at run time and mean nothing to another run, so the file has
    // to carry the masks instead.
    ASSERT_GE(odd, NGfxPixelFormat::kFirstRegistered);
    NGfxImage registered;
    ASSERT_TRUE(registered.Create(RawDesc(2, 2, odd), nullptr, true, nullptr, false));

    NGfxImageTE* runs = RunSprite();
    ASSERT_NE(runs, nullptr);

    for (const NGfxImage* image : {static_cast<const NGfxImage*>(&raw16), static_cast<const NGfxImage*>(&indexed),
                                   static_cast<const NGfxImage*>(&registered), static_cast<const NGfxImage*>(runs)}) {
        SCOPED_TRACE(image->GetClassName());
        const std::vector<uint8_t> bytes = Written(*image);
        Loaded loaded;
        Load(bytes, loaded);
        ASSERT_EQ(loaded.code, 0);
        EXPECT_EQ(loaded.image->GetClassRecord(), image->GetClassRecord());
        ExpectSame(*loaded.image, *image);
        // Offset 22 is the first byte of the format id: 8 bytes of magic and version, 1 of name
        // length, 9 of "NGfxImage", then 4 of width and height.
        if (image == &registered) {
            EXPECT_EQ(bytes[8 + 1 + 9 + 4], 0) << "a registered format is written as id 0";
        }
    }
    delete runs;
}

// The file stores a class name, not a class, so the same bytes load as whatever record the name is
// mapped to at that moment.
TEST_F(NGfxImageFileTest, TheRunClassNameFollowsTheApplicationsMapping)
{
    NGfxImageTE* sprite = RunSprite();
    const std::vector<uint8_t> bytes = Written(*sprite);
    delete sprite;
    {
        Loaded loaded;
        Load(bytes, loaded);
        ASSERT_EQ(loaded.code, 0);
        EXPECT_EQ(loaded.image->GetClassRecord(), &NGfxImageTE::s_classRecord);
    }
    NGfxImage::RegisterClassAs("NGfxImageTE", &AppRunImage::s_classRecord);
    Loaded loaded;
    Load(bytes, loaded);
    ASSERT_EQ(loaded.code, 0);
    EXPECT_EQ(loaded.image->GetClassRecord(), &AppRunImage::s_classRecord);
    // Its own name is not registered: it is written under the alias.
    const std::vector<uint8_t> again = Written(*loaded.image);
    EXPECT_EQ(std::string(again.begin() + 9, again.begin() + 9 + again[8]), "NGfxImageTE");
}

TEST_F(NGfxImageFileTest, AnUnknownClassIsLoggedAndRefused)
{
    NGfxImage image;
    ASSERT_TRUE(image.Create(RawDesc(1, 1, NGfxPixelFormat::kRgb565), nullptr, true, nullptr, false));
    std::vector<uint8_t> bytes = Written(image);
    // "NGfxImage" becomes "NGfxImagX".
    bytes[9 + 8] = 'X';
    LogCapture log;
    Loaded loaded;
    Load(bytes, loaded);
    EXPECT_EQ(loaded.code, NGfxImage::kUnknownClass);
    EXPECT_EQ(loaded.image, nullptr);
    EXPECT_EQ(log.Text(), "NORVO: Image: Couldn't find class NGfxImagX.\n");
}

// Files of the older versions, written field by field.
struct OldFile {
    PlatByteWriter out;
    explicit OldFile(uint32_t version)
    {
        // Unlike version 0x400, these 12 bytes hold no class name; the reader picks the class by
        // the run flag in the header that follows.
        out.Bytes("NIMG", 4);
        out.U32(version);
        out.U32(0);  // the old class field, ignored
    }
    std::vector<uint8_t> Bytes() const { return out.Bytes(); }
};

// Version 0x100 gives a bit depth instead of a format id, and no pitch, so the reader must derive
// both. The header takes 40 bytes. dataSize is written as given, whether or not that many bytes
// follow.
void Header100(PlatByteWriter& out, uint16_t width, uint16_t height, uint32_t bits, uint8_t flags, uint32_t dataSize)
{
    out.U16(width);
    out.U16(height);
    out.U32(bits);
    out.U8(flags);
    out.Zeros(15);
    out.U16(0);
    out.U16(0);
    out.U16(width);
    out.U16(height);
    out.U32(0);
    out.U32(dataSize);
}

TEST_F(NGfxImageFileTest, Version100)
{
    {
        OldFile file(0x100);
        // Depth 15 picks kRgb555, and three 2-byte pixels make 6 bytes, rounded up to the pitch of
        // 8.
        Header100(file.out, 3, 1, 15, NGfxImageDesc::kRaw, 8);
        file.out.Zeros(8);
        Loaded loaded;
        Load(file.Bytes(), loaded);
        ASSERT_EQ(loaded.code, 0);
        EXPECT_EQ(loaded.image->GetDesc().pixelFormatId, NGfxPixelFormat::kRgb555);
        EXPECT_EQ(loaded.image->GetDesc().pitch, 8u);
    }
    {
        OldFile file(0x100);
        // The 12 bytes would hold three 4-byte pixels, so it is the depth of 32 itself that is
        // refused.
        Header100(file.out, 3, 1, 32, NGfxImageDesc::kRaw, 12);
        file.out.Zeros(12);
        Loaded loaded;
        Load(file.Bytes(), loaded);
        EXPECT_EQ(loaded.code, NGfxImage::kBadHeader);
    }
    {
        // Run data whose rows end in 0x00, pixels byte-swapped: the row ends
        // are found before the swap.
        OldFile file(0x100);
        // Row 0 skips one column and has the pixels 12 00 and 56 78; row 1 is just an end. The
        // first pixel contains a 0x00, so row ends must be found by stepping over each run's
        // pixels, not by searching for zero bytes.
        const std::vector<uint8_t> runs = {0x81, 0x02, 0x12, 0x00, 0x56, 0x78, 0x00, 0x00};
        Header100(file.out, 3, 2, 16, NGfxImageDesc::kRuns | NGfxImageDesc::kSwapped, uint32_t(runs.size()));
        file.out.Bytes(runs.data(), runs.size());
        Loaded loaded;
        Load(file.Bytes(), loaded);
        ASSERT_EQ(loaded.code, 0);
        EXPECT_EQ(loaded.image->GetClassRecord(), &NGfxImageTE::s_classRecord);
        EXPECT_EQ(loaded.image->GetDesc().flags, NGfxImageDesc::kRuns);
        const std::vector<uint8_t> expected = {0x81, 0x02, 0x00, 0x12, 0x78, 0x56, 0x80, 0x80};
        EXPECT_EQ(std::vector<uint8_t>(loaded.image->GetPixels(), loaded.image->GetPixels() + 8), expected);
        EXPECT_FALSE(loaded.image->IsTransparentAt(2, 0));
    }
}

// Version 0x200 stores the format id in one byte, 0x300 in four. Both keep just the low 8 bits of
// the palette count.
TEST_F(NGfxImageFileTest, Versions200And300)
{
    {
        OldFile file(0x200);
        PlatByteWriter& o = file.out;
        o.U32(NGfxImageDesc::kRaw);
        o.U32(2);
        o.U32(1);
        o.U8(NGfxPixelFormat::kRgb565);
        o.U32(4);      // pitch
        o.U32(0x102);  // palette count: the low 8 bits, 2
        o.U32(1);      // hot spot x
        o.U32(0);
        o.U32(2);
        o.U32(1);
        o.U32(0);
        o.U32(4);  // data size
        o.Bytes("\x01\x02\x03\x04", 4);
        // Two palette entries, placed after the pixels. A count read as 0x102 = 258 would ask for
        // 1032 bytes and run off the end.
        o.Bytes("\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11", 8);
        Loaded loaded;
        Load(file.Bytes(), loaded);
        ASSERT_EQ(loaded.code, 0);
        EXPECT_EQ(loaded.image->GetDesc().paletteCount, 2);
        EXPECT_EQ(loaded.image->GetPalette()[1], (NGfxPaletteEntry{0x0E, 0x0F, 0x10, 0x11}));
        EXPECT_EQ(loaded.image->GetDesc().hotSpotX, 1);
    }
    {
        OldFile file(0x300);
        PlatByteWriter& o = file.out;
        // The low 8 bits of 256 are 0, so this file is complete after its 4 data bytes, with no
        // palette behind them.
        for (uint32_t v : {uint32_t(NGfxImageDesc::kRaw), 1u, 1u, uint32_t(NGfxPixelFormat::kIndexed8), 4u, 256u, 0u,
                           0u, 1u, 1u, 0u, 4u})
            o.U32(v);
        o.Zeros(4);
        Loaded loaded;
        Load(file.Bytes(), loaded);
        ASSERT_EQ(loaded.code, 0);
        EXPECT_EQ(loaded.image->GetDesc().paletteCount, 0);  // 256 reads as none
    }
}

// A valid current file of a run-length image, and where its parts start.
struct RunFile {
    std::vector<uint8_t> bytes;
    size_t descAt = 0;
    size_t dataAt = 0;
};

// Stores the runs unchecked, with a data size that matches them, so that a bad case differs in its
// runs and not in its sizes.
RunFile MakeRunFile(const std::vector<uint8_t>& runs, uint16_t width, uint16_t height)
{
    NGfxImageDesc desc;
    desc.width = width;
    desc.height = height;
    desc.pixelFormatId = NGfxPixelFormat::kRgb565;
    desc.flags = NGfxImageDesc::kRuns;
    desc.dataSize = uint32_t(runs.size());
    PlatByteWriter out;
    out.Bytes("NIMG", 4);
    out.U32(0x400);
    out.U8(11);
    out.Bytes("NGfxImageTE", 11);
    RunFile file;
    file.descAt = out.Size();
    desc.Write(out);
    // The end of the header, which decides the code expected for a cut file.
    file.dataAt = out.Size();
    out.Bytes(runs.data(), runs.size());
    file.bytes = out.Take();
    return file;
}

// Stores the low byte first: 0x500 becomes 00 05 00 00. Nothing checks the range, so four bytes
// must exist from at onwards.
void PatchU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
}

TEST_F(NGfxImageFileTest, CorruptFilesAnswerTheirCode)
{
    // Two rows of width 4: skip 1 and two pixels; one pixel.
    const std::vector<uint8_t> good = {0x81, 0x02, 1, 0, 2, 0, 0x80, 0x01, 3, 0, 0x80};
    const RunFile valid = MakeRunFile(good, 4, 2);
    {
        Loaded loaded;
        Load(valid.bytes, loaded);
        ASSERT_EQ(loaded.code, 0);
    }
    // Every cut: inside the header -3, inside the data -2.
    for (size_t length = 0; length < valid.bytes.size(); ++length) {
        Loaded loaded;
        Load(std::vector<uint8_t>(valid.bytes.begin(), valid.bytes.begin() + long(length)), loaded);
        EXPECT_EQ(loaded.code, length < valid.dataAt ? NGfxImage::kBadHeader : NGfxImage::kShortData) << length;
        EXPECT_EQ(loaded.image, nullptr);
    }

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    const auto withRuns = [](std::vector<uint8_t> runs, uint16_t width = 4, uint16_t height = 2) {
        return MakeRunFile(runs, width, height).bytes;
    };
    cases.push_back({"bad magic", valid.bytes});
    cases.back().bytes[0] = 'X';
    cases.push_back({"version 0x500", valid.bytes});
    PatchU32(cases.back().bytes, 4, 0x500);
    cases.push_back({"a row without an end", withRuns({0x81, 0x02, 1, 0, 2, 0, 0x80, 0x01, 3, 0})});
    // The height is 2, so a third row end is refused even though its row is empty.
    cases.push_back({"a row too many", withRuns({0x80, 0x80, 0x80})});
    cases.push_back({"a row too few", withRuns({0x80})});
    // Skipping 3 of 4 columns leaves room for one pixel, but the run has two.
    cases.push_back({"an opaque run past the width", withRuns({0x83, 0x02, 1, 0, 2, 0, 0x80, 0x80})});
    cases.push_back({"an opaque run past the data", withRuns({0x80, 0x05, 1, 0, 0x80})});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded;
        Load(c.bytes, loaded);
        EXPECT_EQ(loaded.code, NGfxImage::kBadHeader);
        EXPECT_EQ(loaded.image, nullptr);
    }
}

TEST_F(NGfxImageFileTest, BadRawHeadersAreRefused)
{
    struct Case {
        const char* name;
        uint32_t pitch, dataSize, formatId, blockBits;
        size_t blockWords = 5;  // of the mask block, when the format id is 0
    };
    // Good values for 4 x 2 pixels of 16 bits are a pitch of 8 and 16 bytes of data. In the last
    // case the 8-byte row padded to 64 gives 64, and 128 lies beyond that.
    const Case cases[] = {
        {"pitch below the row", 6, 16, NGfxPixelFormat::kRgb565, 0},
        {"data below pitch times height", 8, 15, NGfxPixelFormat::kRgb565, 0},
        {"unknown format id", 8, 16, 40, 0},
        {"12 bits in the mask block", 8, 16, 0, 12},
        {"a short mask block", 8, 0, 0, 16, 2},
        {"pitch wider than a row padded to 64", 128, 0, NGfxPixelFormat::kRgb565, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatByteWriter out;
        out.Bytes("NIMG", 4);
        out.U32(0x400);
        out.U8(9);
        out.Bytes("NGfxImage", 9);
        NGfxImageDesc desc;
        desc.width = 4;
        desc.height = 2;
        desc.pixelFormatId = uint16_t(c.formatId);
        desc.flags = NGfxImageDesc::kRaw;
        desc.pitch = c.pitch;
        desc.dataSize = c.dataSize;
        desc.Write(out);
        if (c.formatId == 0) {
            const uint32_t block[] = {c.blockBits, 0xF00u, 0xF0u, 0xFu, 0u};
            for (size_t i = 0; i < c.blockWords; ++i)
                out.U32(block[i]);
        }
        // Adds nothing for a data size of 0, which keeps the short mask block short: zeros after
        // it would be read as its remaining words.
        out.Zeros(c.dataSize);
        Loaded loaded;
        Load(out.Take(), loaded);
        EXPECT_EQ(loaded.code, NGfxImage::kBadHeader);
    }
}

// Counts the images the reader asks to be made.
class CreateSpy : public NGfxImage {
public:
    // Forwards to the base so that a good file still loads; the count shows whether the reader got
    // as far as asking for a buffer.
    bool Create(const NGfxImageDesc& desc, uint8_t* pixels, bool pixelsOwned, NGfxPaletteEntry* palette,
                bool paletteOwned) override
    {
        ++creates;
        return NGfxImage::Create(desc, pixels, pixelsOwned, palette, paletteOwned);
    }
    int32_t creates = 0;
};

TEST_F(NGfxImageFileTest, RowsBeyondTheFileAreShortBeforeAnythingIsMade)
{
    // Raw images 1000 x 1000 at 16 bits whose data size of 0 stands for
    // their rows, which the file does not hold; the one pixel row that it
    // holds is 64-byte aligned.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t code;
    };
    std::vector<Case> cases;
    {
        OldFile file(0x100);
        Header100(file.out, 1000, 1000, 16, NGfxImageDesc::kRaw, 0);
        cases.push_back({"version 0x100", file.Bytes(), NGfxImage::kShortData});
    }
    // The pitch of 2048 is the 2000-byte row rounded up to 64. The file's 2048 bytes complete a
    // height of 1, while 1000 rows would need 2048000.
    for (const uint32_t height : {1000u, 1u}) {
        OldFile file(0x300);
        for (uint32_t v : {uint32_t(NGfxImageDesc::kRaw), 1000u, height, uint32_t(NGfxPixelFormat::kRgb565), 2048u, 0u,
                           0u, 0u, 0u, 0u, 0u, 0u})
            file.out.U32(v);
        file.out.Zeros(2048);
        cases.push_back({height == 1 ? "version 0x300, one row" : "version 0x300", file.Bytes(),
                         height == 1 ? 0 : NGfxImage::kShortData});
    }
    {
        PlatByteWriter out;
        out.Bytes("NIMG", 4);
        out.U32(0x400);
        out.U8(9);
        out.Bytes("NGfxImage", 9);
        NGfxImageDesc desc = RawDesc(1000, 1000, NGfxPixelFormat::kRgb565);
        desc.Write(out);
        cases.push_back({"version 0x400", out.Take(), NGfxImage::kShortData});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NSysMemFile file;
        file.Write(c.bytes.data(), uint32_t(c.bytes.size()));
        file.Seek(0, NSysFile::begin);
        uint32_t version = 0;
        const NSysClassInfo* record = nullptr;
        NGfxImageDesc desc;
        // Reading in two steps lets the body go into the spy. ReadBody carries on from where
        // ReadHeader left the file, so nothing may move the position in between.
        ASSERT_EQ(NGfxImage::ReadHeader(&file, version, record, desc), 0);
        CreateSpy image;
        EXPECT_EQ(NGfxImage::ReadBody(&image, &file, version, desc), c.code);
        // Missing rows must be noticed before Create, which would otherwise set up about 2 MB for
        // data that is not there.
        EXPECT_EQ(image.creates, c.code == 0 ? 1 : 0);
    }
}

}  // namespace
