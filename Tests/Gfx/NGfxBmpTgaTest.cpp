/*
 * Checks the BMP reader and writer and the Targa reader on files held in memory. Images filled
 * with varied pixels are written, read back and compared in a common format. For cases the writer
 * does not produce, the Bmp and Tga structs hold header fields with valid defaults and turn them
 * into bytes, so a test can change one field and see what the reader makes of it. Readers and
 * writer answer 0 on success and an NGfxImage code otherwise.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Gfx/NGfxBmp.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelConvert.h"
#include "Gfx/NGfxTga.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysMemFile.h"

namespace {

using Reader = int32_t (*)(NGfxImage*, NSysFile*);

int32_t Read(Reader reader, const std::vector<uint8_t>& bytes, NGfxImage& image)
{
    NSysMemFile file;
    file.Write(bytes.data(), uint32_t(bytes.size()));
    // Writing leaves the position at the end, and the reader takes the file from where it stands.
    file.Seek(0, NSysFile::begin);
    return reader(&image, &file);
}

uint32_t PixelAt(const NGfxImage& image, int32_t x, int32_t y)
{
    const int32_t bytes = image.GetBytesPerPixel();
    // The size_t casts keep the offset from being computed in 32-bit signed arithmetic; the pitch
    // accounts for padded rows.
    return NGfxLoadPixel(image.GetPixels() + size_t(y) * image.GetDesc().pitch + size_t(x) * bytes, bytes);
}

void FillImage(NGfxImage& image, uint32_t formatId, int32_t width, int32_t height)
{
    NGfxImageDesc desc;
    desc.width = uint16_t(width);
    desc.height = uint16_t(height);
    desc.pixelFormatId = uint16_t(formatId);
    desc.flags = NGfxImageDesc::kRaw;
    // A failed ASSERT returns from the function it stands in, so this helper must be void, and a
    // failure here does not by itself end the calling test.
    ASSERT_TRUE(image.Create(desc, nullptr, true, nullptr, false));
    const int32_t bytes = image.GetBytesPerPixel();
    // Each value is derived from the pixel's running index, counted from 1, so neighbours differ
    // and a swapped row, column or channel shows up. The unsigned product may wrap, which is well
    // defined.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            NGfxStorePixel(image.GetPixels() + size_t(y) * image.GetDesc().pitch + size_t(x) * bytes, bytes,
                           uint32_t(0x9E3779B9u * uint32_t(y * width + x + 1)) >> 3);
}

TEST(NGfxBmpTest, RoundTrips)
{
    // The format read back, where the bitmap keeps another layout.
    const struct {
        uint32_t formatId, readBack;
    } cases[] = {
        {NGfxPixelFormat::kIndexed8, NGfxPixelFormat::kIndexed8}, {NGfxPixelFormat::kRgb555, NGfxPixelFormat::kRgb555},
        {NGfxPixelFormat::kRgb565, NGfxPixelFormat::kRgb565},     {NGfxPixelFormat::kRgb24, NGfxPixelFormat::kRgb24},
        {NGfxPixelFormat::kBgr24, NGfxPixelFormat::kRgb24},       {NGfxPixelFormat::kArgb32, NGfxPixelFormat::kArgb32}};
    std::vector<NGfxPaletteEntry> palette(256);
    // The three channels of an entry differ, so a swapped order is noticed: entry 17 is {17, 68,
    // 238, 0}.
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = {uint8_t(i), uint8_t(i ^ 0x55), uint8_t(255 - i), 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.formatId);
        NGfxImage image;
        // Five pixels make rows of 5, 10 or 15 bytes in the 8, 16 and 24-bit formats, none a
        // multiple of four, so the row padding of the bitmap is exercised as well.
        FillImage(image, c.formatId, 5, 3);
        if (c.formatId == NGfxPixelFormat::kIndexed8)
            image.SetPalette(256, palette.data(), false);
        // Copied before the write: the writer must leave the source's format and bytes alone, even
        // where the file stores another layout.
        const std::vector<uint8_t> pixels(image.GetPixels(), image.GetPixels() + image.GetDesc().dataSize);
        NSysMemFile file;
        ASSERT_EQ(NGfxWriteBmp(&image, &file), 0);
        EXPECT_EQ(image.GetDesc().pixelFormatId, c.formatId);
        EXPECT_EQ(std::vector<uint8_t>(image.GetPixels(), image.GetPixels() + pixels.size()), pixels);

        NGfxImage back;
        ASSERT_EQ(Read(NGfxReadBmp, {file.GetData(), file.GetData() + file.GetFileSize()}, back), 0);
        ASSERT_EQ(back.GetDesc().pixelFormatId, c.readBack);
        // Brings the source to the layout that was read back, so raw pixel values can be compared.
        // It has to follow the checks above, which need the source unconverted.
        ASSERT_TRUE(image.ConvertFormat(c.readBack, 0, nullptr));
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 5; ++x)
                EXPECT_EQ(PixelAt(back, x, y), PixelAt(image, x, y)) << x << "," << y;
        if (c.formatId == NGfxPixelFormat::kIndexed8) {
            ASSERT_EQ(back.GetDesc().paletteCount, 256);
            EXPECT_EQ(back.GetPalette()[17], palette[17]);
        }
    }
}

TEST(NGfxBmpTest, OtherLayoutsAreWrittenAs565AndGreyRampsFillMissingPalettes)
{
    NGfxImage image;
    FillImage(image, NGfxPixelFormat::kArgb4444, 2, 2);
    NSysMemFile file;
    ASSERT_EQ(NGfxWriteBmp(&image, &file), 0);
    NGfxImage back;
    ASSERT_EQ(Read(NGfxReadBmp, {file.GetData(), file.GetData() + file.GetFileSize()}, back), 0);
    EXPECT_EQ(back.GetDesc().pixelFormatId, NGfxPixelFormat::kRgb565);

    // No palette is set here, so the writer has to supply one: entry i becomes {i, i, i, 0}.
    NGfxImage grey;
    FillImage(grey, NGfxPixelFormat::kIndexed8, 4, 1);
    NSysMemFile greyFile;
    ASSERT_EQ(NGfxWriteBmp(&grey, &greyFile), 0);
    NGfxImage greyBack;
    ASSERT_EQ(Read(NGfxReadBmp, {greyFile.GetData(), greyFile.GetData() + greyFile.GetFileSize()}, greyBack), 0);
    ASSERT_EQ(greyBack.GetDesc().paletteCount, 256);
    EXPECT_EQ(greyBack.GetPalette()[200], (NGfxPaletteEntry{200, 200, 200, 0}));
    // Four 8-bit pixels in a single row need no padding, so one comparison of 4 bytes covers the
    // whole image.
    EXPECT_EQ(std::memcmp(greyBack.GetPixels(), grey.GetPixels(), 4), 0);
}

// A bitmap built by hand.
struct Bmp {
    // The defaults describe a 2 x 2 bottom-up bitmap of 24 bits without compression; the test
    // supplies the pixel bytes, row padding included.
    int32_t width = 2, height = 2;
    uint16_t bits = 24;
    // infoSize changes only the announced number; 40 bytes of info header are written whatever it
    // says.
    uint32_t compression = 0, colorsUsed = 0, infoSize = 40, gap = 0;
    int32_t offsetAdjust = 0;
    std::vector<uint32_t> masks;
    std::vector<uint8_t> paletteBytes, pixels;

    std::vector<uint8_t> Bytes() const
    {
        PlatByteWriter out;
        // 54 is the 14-byte file header plus the 40-byte info header. A palette of 16 entries
        // gives 54 + 64 = 118, three masks give 54 + 12 = 66.
        const uint32_t offset = 54 + uint32_t(paletteBytes.size() + masks.size() * 4) + gap;
        out.U16(0x4D42);
        out.U32(offset + uint32_t(pixels.size()));
        out.U32(0);
        out.U32(uint32_t(int32_t(offset) + offsetAdjust));
        out.U32(infoSize);
        out.I32(width);
        out.I32(height);
        out.U16(1);
        out.U16(bits);
        out.U32(compression);
        out.U32(uint32_t(pixels.size()));
        // The two resolution fields.
        out.Zeros(8);
        out.U32(colorsUsed);
        out.U32(0);
        out.Bytes(paletteBytes.data(), paletteBytes.size());
        // The masks must come directly after the info header to be found, which holds as no case
        // here has both a palette and masks.
        for (uint32_t m : masks)
            out.U32(m);
        out.Zeros(gap);
        out.Bytes(pixels.data(), pixels.size());
        return out.Take();
    }
};

TEST(NGfxBmpTest, HandBuiltBitmaps)
{
    {
        // Top-down, 24 bits: rows keep their order; each row padded to 8.
        Bmp bmp;
        // A negative height marks the rows as stored top first.
        bmp.height = -2;
        bmp.pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
        NGfxImage image;
        ASSERT_EQ(Read(NGfxReadBmp, bmp.Bytes(), image), 0);
        EXPECT_EQ(image.GetDesc().pixelFormatId, NGfxPixelFormat::kRgb24);
        // The bytes 1, 2, 3 are loaded with the lowest byte first.
        EXPECT_EQ(PixelAt(image, 0, 0), 0x030201u);
        EXPECT_EQ(PixelAt(image, 1, 1), 0x0C0B0Au);
        // Bottom-up, after a gap before the pixels.
        bmp.height = 2;
        // The pixels now start at 60 instead of 54, so the reader must go by the offset in the
        // header. The same bytes are read as bottom-up, so the second row in the file, 7, 8, 9,
        // becomes row 0.
        bmp.gap = 6;
        ASSERT_EQ(Read(NGfxReadBmp, bmp.Bytes(), image), 0);
        EXPECT_EQ(PixelAt(image, 0, 0), 0x090807u);
        EXPECT_EQ(PixelAt(image, 1, 1), 0x060504u);
    }
    {
        // 16 colours: a 64-byte palette, the pixels straight after it.
        Bmp bmp;
        bmp.bits = 8;
        bmp.colorsUsed = 16;
        // File entries are stored blue, green, red, reserved: entry 15 is written as 15, 0, 115, 0
        // and comes back with red 115 first.
        for (int i = 0; i < 16; ++i)
            bmp.paletteBytes.insert(bmp.paletteBytes.end(), {uint8_t(i), 0, uint8_t(100 + i), 0});
        // Two pixels and two bytes of padding per row. The first row is the bottom one, so index
        // 15 lands at (0, 1).
        bmp.pixels = {15, 1, 0, 0, 2, 3, 0, 0};
        NGfxImage image;
        ASSERT_EQ(Read(NGfxReadBmp, bmp.Bytes(), image), 0);
        ASSERT_EQ(image.GetDesc().paletteCount, 16);
        EXPECT_EQ(image.GetPalette()[15], (NGfxPaletteEntry{115, 0, 15, 0}));
        EXPECT_EQ(PixelAt(image, 0, 1), 15u);
        // Black past the 16 entries once converted.
        ASSERT_TRUE(image.ConvertFormat(NGfxPixelFormat::kRgb565, 0, nullptr));
    }
    {
        // 32-bit bit fields by their red mask; 16-bit by the green mask.
        const struct {
            uint16_t bits;
            uint32_t red, green;
            uint32_t formatId;
        } fields[] = {
            {32, 0xFF, 0xFF00, NGfxPixelFormat::kAbgr32},         {32, 0xFF00, 0xFF0000, NGfxPixelFormat::kBgra32},
            {32, 0xFF000000, 0xFF0000, NGfxPixelFormat::kRgba32}, {32, 0xFF0000, 0xFF00, NGfxPixelFormat::kArgb32},
            {16, 0xF800, 0x7E0, NGfxPixelFormat::kRgb565},        {16, 0x7C00, 0x3E0, NGfxPixelFormat::kRgb555}};
        for (const auto& f : fields) {
            Bmp bmp;
            bmp.bits = f.bits;
            // Compression 3 announces bit fields, with the channel masks after the header.
            bmp.compression = 3;
            // The blue mask is 0 in every case, so the format has to follow from the other two.
            bmp.masks = {f.red, f.green, 0};
            // Two rows of two pixels: 8 bytes each at 32 bits, 4 each at 16 bits, and neither
            // needs padding.
            bmp.pixels.assign(f.bits == 32 ? 16 : 8, 0);
            NGfxImage image;
            ASSERT_EQ(Read(NGfxReadBmp, bmp.Bytes(), image), 0);
            EXPECT_EQ(image.GetDesc().pixelFormatId, f.formatId) << std::hex << f.red;
        }
    }
}

TEST(NGfxBmpTest, MalformedBitmapsAnswerTheirCode)
{
    struct Case {
        const char* name;
        Bmp bmp;
        int32_t code;
        size_t cut = 0;  // bytes dropped from the end
    };
    std::vector<Case> cases;
    // A valid bitmap: two rows of 6 bytes padded to 8 make 16. A refusal below is therefore due to
    // the one change made to it.
    const Bmp plain = [] {
        Bmp b;
        b.pixels.assign(16, 1);
        return b;
    }();
    // Works on a copy, so changes do not add up from case to case.
    const auto with = [&](const char* name, auto change, int32_t code, size_t cut = 0) {
        Bmp b = plain;
        change(b);
        cases.push_back({name, b, code, cut});
    };
    with("info size", [](Bmp& b) { b.infoSize = 12; }, NGfxImage::kBadHeader);
    with("4 bits", [](Bmp& b) { b.bits = 4; }, NGfxImage::kBadHeader);
    with("run-length", [](Bmp& b) { b.compression = 1; }, NGfxImage::kBadHeader);
    with(
        "bit fields at 8 bits",
        [](Bmp& b) {
            b.bits = 8;
            b.compression = 3;
        },
        NGfxImage::kBadHeader);
    with("width 0", [](Bmp& b) { b.width = 0; }, NGfxImage::kBadHeader);
    // 65536 is the first height that does not fit the 16-bit size of an image; cut to 16 bits it
    // would be 0.
    with("height above 65535", [](Bmp& b) { b.height = 65536; }, NGfxImage::kBadHeader);
    // INT32_MIN has no positive counterpart in 32 bits, so it cannot be negated like other
    // top-down heights.
    with("height INT_MIN", [](Bmp& b) { b.height = INT32_MIN; }, NGfxImage::kBadHeader);
    with("negative width", [](Bmp& b) { b.width = -2; }, NGfxImage::kBadHeader);
    with(
        "257 colours",
        [](Bmp& b) {
            b.bits = 8;
            b.colorsUsed = 257;
        },
        NGfxImage::kBadHeader);
    // One byte less than the 16 the two rows need.
    with("short pixels", [](Bmp&) {}, NGfxImage::kShortData, 1);
    with(
        "short palette",
        [](Bmp& b) {
            // Two entries take 8 bytes; dropping 5 leaves 3, which is less than one entry.
            b.bits = 8;
            b.colorsUsed = 2;
            b.paletteBytes.assign(8, 0);
            b.pixels.clear();
        },
        NGfxImage::kShortData, 5);
    // Without pixels the file is 54 bytes, and 34 remain after the cut, so the info header is
    // incomplete.
    with("short header", [](Bmp& b) { b.pixels.clear(); }, NGfxImage::kBadHeader, 20);
    with(
        "4 GB of rows announced",
        [](Bmp& b) {
            // 65535 * 4 * 16383 is 4294639620 bytes, just under 2^32: it fits an unsigned 32-bit
            // size but would turn negative in a signed one. The file holds 16 bytes of pixels.
            b.bits = 32;
            b.width = 65535;
            b.height = 16383;
        },
        NGfxImage::kShortData);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = c.bmp.Bytes();
        bytes.resize(bytes.size() - c.cut);
        NGfxImage image;
        EXPECT_EQ(Read(NGfxReadBmp, bytes, image), c.code);
        // Short rows are found before any pixel memory is taken.
        EXPECT_EQ(image.GetPixels(), nullptr);
    }
    NGfxImage notRaw;
    NGfxImageDesc desc;
    // An image marked as runs has no plain rows to write, so the writer answers with its own code.
    desc.flags = NGfxImageDesc::kRuns;
    ASSERT_TRUE(notRaw.Create(desc, nullptr, true, nullptr, false));
    NSysMemFile file;
    EXPECT_EQ(NGfxWriteBmp(&notRaw, &file), NGfxImage::kNotRaw);
}

// A Targa file built by hand.
struct Tga {
    // The defaults describe a 2 x 2 true-colour image of 24 bits without run lengths or colour
    // map, stored bottom row first.
    uint8_t mapType = 0, imageType = 2, mapEntryBits = 0, depth = 24, descriptor = 0;
    uint16_t mapFirst = 0, mapLength = 0, width = 2, height = 2;
    std::vector<uint8_t> id, map, data;

    std::vector<uint8_t> Bytes() const
    {
        PlatByteWriter out;
        // The length of the id field takes one byte, so an id can have at most 255 bytes.
        out.U8(uint8_t(id.size()));
        out.U8(mapType);
        out.U8(imageType);
        out.U16(mapFirst);
        out.U16(mapLength);
        out.U8(mapEntryBits);
        // The x and y origin, two bytes each.
        out.U32(0);
        out.U16(width);
        out.U16(height);
        out.U8(depth);
        out.U8(descriptor);
        // The 18-byte header is followed by the id, the colour map and the pixels, in this order;
        // Targa rows have no padding.
        out.Bytes(id.data(), id.size());
        out.Bytes(map.data(), map.size());
        out.Bytes(data.data(), data.size());
        return out.Take();
    }
};

TEST(NGfxTgaTest, PlainAndRunLengthInBothOrders)
{
    // Pixels 1, 2 / 3, 4 of 16 bits, top row first in the file.
    const std::vector<uint8_t> plain = {1, 0, 2, 0, 3, 0, 4, 0};
    // The same as packets: a raw packet of three pixels that crosses the row,
    // then a repeat packet of one.
    const std::vector<uint8_t> runs = {0x02, 1, 0, 2, 0, 3, 0, 0x80, 4, 0};
    // A packet's low seven bits hold its count less one, and the high bit marks a repeat: 0x02 is
    // three raw pixels, 0x80 one repeated pixel. Both encodings must give the same image in either
    // row order.
    for (const bool runLength : {false, true})
        for (const bool topFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << (runLength ? "runs " : "plain ") << (topFirst ? "top" : "bottom"));
            Tga tga;
            tga.depth = 16;
            tga.imageType = runLength ? 10 : 2;
            // Bit 0x20 of the descriptor says that the top row comes first.
            tga.descriptor = topFirst ? 0x20 : 0;
            // Three bytes between header and pixels that the reader has to skip; taken as pixels,
            // they would make the first one 0x0909.
            tga.id = {9, 9, 9};
            tga.data = runLength ? runs : plain;
            NGfxImage image;
            ASSERT_EQ(Read(NGfxReadTga, tga.Bytes(), image), 0);
            EXPECT_EQ(image.GetDesc().pixelFormatId, NGfxPixelFormat::kRgb565);
            // The file's first row is row 0 when stored top first, and row 1 of the two otherwise.
            const int32_t top = topFirst ? 0 : 1;
            EXPECT_EQ(PixelAt(image, 0, top), 1u);
            EXPECT_EQ(PixelAt(image, 1, top), 2u);
            EXPECT_EQ(PixelAt(image, 0, 1 - top), 3u);
            EXPECT_EQ(PixelAt(image, 1, 1 - top), 4u);
        }
}

TEST(NGfxTgaTest, RepeatPacketsAndPalettes)
{
    {
        Tga tga;
        tga.depth = 32;
        tga.imageType = 10;
        tga.width = 4;
        tga.height = 1;
        // 0x83 repeats the next pixel 3 + 1 = 4 times and so fills the row with one packet. Its
        // four bytes load lowest first as 0x44332211.
        tga.data = {0x83, 0x11, 0x22, 0x33, 0x44};
        NGfxImage image;
        ASSERT_EQ(Read(NGfxReadTga, tga.Bytes(), image), 0);
        EXPECT_EQ(image.GetDesc().pixelFormatId, NGfxPixelFormat::kArgb32);
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(PixelAt(image, x, 0), 0x44332211u);
    }
    {
        // Colour-mapped: the map's 24-bit entries are the palette, not pixels.
        Tga tga;
        tga.mapType = 1;
        tga.imageType = 1;
        tga.mapLength = 2;
        tga.mapEntryBits = 24;
        tga.depth = 8;
        tga.width = 2;
        tga.height = 1;
        tga.descriptor = 0x20;
        // Map entries are stored blue, green, red, so 0x30, 0x20, 0x10 becomes red 0x10, green
        // 0x20, blue 0x30.
        tga.map = {0x30, 0x20, 0x10, 0x03, 0x02, 0x01};
        tga.data = {1, 0};
        NGfxImage image;
        ASSERT_EQ(Read(NGfxReadTga, tga.Bytes(), image), 0);
        EXPECT_EQ(PixelAt(image, 0, 0), 1u);
        // The palette has the full 256 entries although the map holds only two.
        ASSERT_EQ(image.GetDesc().paletteCount, 256);
        EXPECT_EQ(image.GetPalette()[0], (NGfxPaletteEntry{0x10, 0x20, 0x30, 0}));
        EXPECT_EQ(image.GetPalette()[1], (NGfxPaletteEntry{0x01, 0x02, 0x03, 0}));
    }
    {
        // Grey: a ramp.
        Tga tga;
        tga.imageType = 3;
        tga.depth = 8;
        tga.width = 1;
        tga.height = 1;
        tga.data = {77};
        NGfxImage image;
        ASSERT_EQ(Read(NGfxReadTga, tga.Bytes(), image), 0);
        EXPECT_EQ(image.GetPalette()[77], (NGfxPaletteEntry{77, 77, 77, 0}));
    }
}

TEST(NGfxTgaTest, MalformedTargaFilesAnswerTheirCode)
{
    struct Case {
        const char* name;
        Tga tga;
        int32_t code;
        size_t cut;
        // Whether the file holds enough bytes for the image to be made.
        bool made = false;
    };
    Tga plain;
    // 2 * 2 pixels of 3 bytes, the exact size needed.
    plain.data.assign(12, 5);
    // All cases begin as the valid image and are then changed by index, so the order of this list
    // must match the numbers below. The short header keeps 5 of its 30 bytes, too few for the
    // 18-byte header.
    std::vector<Case> cases = {{"depth 12", plain, NGfxImage::kBadHeader, 0},
                               {"type 4", plain, NGfxImage::kBadHeader, 0},
                               {"short pixels", plain, NGfxImage::kShortData, 1},
                               {"short header", plain, NGfxImage::kBadHeader, 25},
                               {"short runs", plain, NGfxImage::kShortData, 0, true},
                               {"4 GB of rows announced", plain, NGfxImage::kShortData, 0},
                               {"4 GB of runs announced", plain, NGfxImage::kShortData, 0}};
    cases[0].tga.depth = 12;
    cases[1].tga.imageType = 4;
    // Packed data can be smaller than the pixels it stands for, so four bytes do not rule out a 2
    // x 2 image in advance. It is made, and the shortage is found while unpacking.
    cases[4].tga.imageType = 10;
    cases[4].tga.data = {0x81, 1, 2, 3};  // two pixels of four, then the end
    // Pointers into the vector are fine here because it no longer grows.
    for (Case* huge : {&cases[5], &cases[6]}) {
        huge->tga.depth = 32;
        huge->tga.width = 65535;
        huge->tga.height = 16383;
    }
    cases[6].tga.imageType = 10;
    cases[6].tga.data = {0xFF, 1, 2, 3, 4};  // 128 pixels of over a billion
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = c.tga.Bytes();
        // The cut is made on the finished bytes, so the header still announces the full size.
        bytes.resize(bytes.size() - c.cut);
        NGfxImage image;
        EXPECT_EQ(Read(NGfxReadTga, bytes, image), c.code);
        EXPECT_EQ(image.GetPixels() != nullptr, c.made);
    }
}

}  // namespace
