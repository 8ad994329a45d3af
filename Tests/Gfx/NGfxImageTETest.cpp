/*
 * Checks run-length images: which pixels count as transparent, how conversion and byte swapping
 * treat the data, and how the runs are drawn. A control byte with the high bit set skips as many
 * columns as its low 7 bits say, one without it announces that many opaque pixels, and 0x80 ends
 * the row. Most tests hand RunImage literal runs and compare the resulting bytes. The drawing test
 * encodes a raw image instead and uses the raw image's keyed draw as the reference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Gfx/NGfxImageTE.h"
#include "Gfx/NGfxPixelConvert.h"
#include "Gfx/NGfxSurface.h"
#include "SamplePark/SampleRunEncoder.h"
#include "Support/MemSurfaces.h"

namespace {

// A run-length image of the given data, taken as it is.
NGfxImageTE* RunImage(std::vector<uint8_t> runs, int32_t width, int32_t height, uint32_t formatId,
                      uint16_t hotSpotX = 0, uint16_t hotSpotY = 0)
{
    // The data size has to be set by the caller, since the length of runs does not follow from
    // width and height. Create is given no pixels and makes a buffer of that size, which the copy
    // below fills. The caller deletes the image.
    NGfxImageDesc desc;
    desc.width = uint16_t(width);
    desc.height = uint16_t(height);
    desc.pixelFormatId = uint16_t(formatId);
    desc.flags = NGfxImageDesc::kRuns;
    desc.hotSpotX = hotSpotX;
    desc.hotSpotY = hotSpotY;
    desc.dataSize = uint32_t(runs.size());
    auto* image = new NGfxImageTE;
    EXPECT_TRUE(image->Create(desc, nullptr, true, nullptr, false));
    std::copy(runs.begin(), runs.end(), image->GetPixels());
    return image;
}

std::vector<uint8_t> Data(const NGfxImage& image)
{
    return {image.GetPixels(), image.GetPixels() + image.GetDesc().dataSize};
}

// Skip 3, two pixels, row end.
const std::vector<uint8_t> kExampleRow = {0x83, 0x02, 0x11, 0x22, 0x33, 0x44, 0x80};

TEST(NGfxImageTETest, TransparencyOfTheExampleRow)
{
    NGfxImageTE* image = RunImage(kExampleRow, 8, 1, NGfxPixelFormat::kRgb565);
    // Columns 0 to 2 are skipped, the run covers 3 and 4, and 5 lies after the row end. Row 1 is
    // outside the height of 1, which also counts as transparent.
    EXPECT_TRUE(image->IsTransparentAt(2, 0));
    EXPECT_FALSE(image->IsTransparentAt(3, 0));
    EXPECT_FALSE(image->IsTransparentAt(4, 0));
    EXPECT_TRUE(image->IsTransparentAt(5, 0));
    EXPECT_TRUE(image->IsTransparentAt(4, 1));
    delete image;
}

TEST(NGfxImageTETest, ConversionsOfRunData)
{
    // One row: a run of three 565 pixels.
    const std::vector<uint8_t> row = {0x03, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x80};
    NGfxImageTE* image = RunImage(row, 3, 1, NGfxPixelFormat::kRgb565);
    const uint8_t* before = image->GetPixels();
    // Both formats take 2 bytes per pixel, so the runs keep their length and the same buffer is
    // rewritten: F800, 07E0, 001F become 7C00, 03E0, 001F.
    ASSERT_TRUE(image->ConvertFormat(NGfxPixelFormat::kRgb555, 0, nullptr));
    EXPECT_EQ(image->GetPixels(), before);
    EXPECT_EQ(Data(*image), (std::vector<uint8_t>{0x03, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x80}));

    // 16 to 32 bits: a new buffer of control bytes and 4-byte pixels.
    ASSERT_TRUE(image->ConvertFormat(NGfxPixelFormat::kArgb32, 0, nullptr));
    EXPECT_EQ(image->GetDesc().dataSize, 2u + 3u * 4u);
    // A full 5-bit channel of 31 becomes 31 << 3 = 0xF8 and not 0xFF, as the low bits stay 0. The
    // fourth byte of each pixel, alpha, is 0.
    EXPECT_EQ(Data(*image), (std::vector<uint8_t>{0x03, 0, 0, 0xF8, 0, 0, 0xF8, 0, 0, 0xF8, 0, 0, 0, 0x80}));

    // No quantized form of run pixels: nothing changes.
    EXPECT_FALSE(image->ConvertFormat(NGfxPixelFormat::kIndexed8, 0, nullptr));
    EXPECT_EQ(image->GetDesc().pixelFormatId, NGfxPixelFormat::kArgb32);
    delete image;
}

TEST(NGfxImageTETest, IndexedRunsTakeTheirPalette)
{
    // Skips column 0, then has two one-byte pixels, the indices 1 and 7. At 2 bytes per pixel the
    // 5 bytes of data grow to 7.
    NGfxImageTE* image = RunImage({0x81, 0x02, 0x01, 0x07, 0x80}, 3, 1, NGfxPixelFormat::kIndexed8);
    NGfxPaletteEntry palette[2] = {{0, 0, 0, 0}, {0xFF, 0, 0, 0}};
    image->SetPalette(2, palette, true);
    ASSERT_TRUE(image->ConvertFormat(NGfxPixelFormat::kRgb565, 0, nullptr));
    // Entry 7 lies past the palette's two entries: black.
    EXPECT_EQ(Data(*image), (std::vector<uint8_t>{0x81, 0x02, 0x00, 0xF8, 0x00, 0x00, 0x80}));
    // The new pixels no longer refer to the palette, so the image drops it.
    EXPECT_EQ(image->GetPalette(), nullptr);
    delete image;
}

TEST(NGfxImageTETest, SwapByteOrderReversesOpaquePixelsOnce)
{
    NGfxImageTE* image = RunImage({0x81, 0x01, 0x11, 0x22, 0x33, 0x80}, 2, 1, NGfxPixelFormat::kRgb24);
    NGfxImageDesc desc = image->GetDesc();
    desc.flags |= NGfxImageDesc::kSwapped;
    std::vector<uint8_t> runs = Data(*image);
    // Creates the image again on top of the vector, without owning it, so that the swaps show up
    // in runs itself. The vector has to outlive the image's use of it.
    ASSERT_TRUE(image->Create(desc, runs.data(), false, nullptr, false));
    image->SwapByteOrder();
    // The first call clears kSwapped, so this one must leave the pixels alone. The control bytes
    // 0x81, 0x01 and 0x80 keep their places throughout.
    image->SwapByteOrder();
    EXPECT_EQ(runs, (std::vector<uint8_t>{0x81, 0x01, 0x33, 0x22, 0x11, 0x80}));
    delete image;
}

TEST(NGfxImageTETest, EmptyRowsDrawNothing)
{
    NGfxImageTE* image = RunImage({0x80, 0x80, 0x80}, 4, 3, NGfxPixelFormat::kRgb565);
    EXPECT_EQ(image->GetDesc().dataSize, 3u);
    MemSurfaces surfaces;
    auto page = surfaces.Make(4, 4, NGfxPixelFormat::kRgb565);
    ASSERT_TRUE(page->Lock());
    // A background other than 0 makes a stray write of zeros visible as well.
    page->SetColor(0x1234);
    page->FillRect(0, 0, 4, 4);
    image->Draw(page.get(), 0, 0, -1, -1, 0, 0, 0, 0);
    image->Draw(page.get(), -1, 1, -1, -1, 0, 0, 0, 0);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(page->GetPixel(x, y), 0x1234u);
    page->Unlock();
    delete image;
}

// The runs draw exactly what the raw image draws with its key, wherever the
// edges cut it.
TEST(NGfxImageTETest, ClippedDrawsMatchTheDecodedImageAtEveryDepth)
{
    const int32_t width = 140, height = 7;
    const uint32_t key = 0;
    MemSurfaces surfaces;
    for (uint32_t id :
         {NGfxPixelFormat::kIndexed8, NGfxPixelFormat::kRgb565, NGfxPixelFormat::kRgb24, NGfxPixelFormat::kArgb32}) {
        SCOPED_TRACE(testing::Message() << "format " << id);
        NGfxImage raw;
        NGfxImageDesc desc;
        desc.width = width;
        desc.height = height;
        desc.pixelFormatId = uint16_t(id);
        desc.flags = NGfxImageDesc::kRaw;
        desc.hotSpotX = 2;
        desc.hotSpotY = 1;
        ASSERT_TRUE(raw.Create(desc, nullptr, true, nullptr, false));
        const int32_t bytes = raw.GetBytesPerPixel();
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                // Gives holes every fourth pixel, a left gap that grows by two columns per row,
                // and a row 3 that is empty after column 100. Other pixels have the low bit set,
                // so none equals the key 0 at any of the depths.
                const bool hole = (x + y) % 4 == 0 || x < 2 * y || (x > 100 && y == 3);
                NGfxStorePixel(raw.GetPixels() + size_t(y) * raw.GetDesc().pitch + size_t(x) * bytes, bytes,
                               hole ? key : uint32_t(0x010101 * (x + 1) + y) | 1);
            }
        // Takes the same pixels, key and hot spot as the raw image; a difference in any of them
        // would shift or change the reference.
        NGfxImageTE* runs =
            RunImage(SampleRunEncoder::Encode(raw.GetPixels(), width, height, raw.GetDesc().pitch, bytes, key), width,
                     height, id, 2, 1);

        // With the hot spot of 2, 1 added, the first four cross the left, right, top and bottom
        // edge of the 160 x 12 page: at -40 the image starts in column -38 and loses 38 columns.
        // The last draws a 50 x 3 part from inside the image, so its rows start and stop in the
        // middle of the runs.
        const struct {
            int32_t x, y, sourceX, sourceY, width, height;
        } draws[] = {{-40, 2, 0, 0, -1, -1}, {60, 3, 0, 0, -1, -1}, {5, -4, 0, 0, -1, -1},
                     {5, 8, 0, 0, -1, -1},   {0, 0, 0, 0, -1, -1},  {3, 2, 20, 2, 50, 3}};
        for (const auto& d : draws) {
            SCOPED_TRACE(testing::Message() << "at " << d.x << "," << d.y);
            auto expected = surfaces.Make(160, 12, id);
            auto drawn = surfaces.Make(160, 12, id);
            ASSERT_TRUE(expected->Lock());
            ASSERT_TRUE(drawn->Lock());
            for (auto* page : {expected.get(), drawn.get()}) {
                page->SetColor(0x77);
                page->FillRect(0, 0, 160, 12);
            }
            // The raw image needs the key to leave its holes out; the runs carry them in their
            // data and are drawn without flags.
            raw.Draw(expected.get(), d.x, d.y, d.width, d.height, d.sourceX, d.sourceY, NGfxImage::kColorKey, key);
            runs->Draw(drawn.get(), d.x, d.y, d.width, d.height, d.sourceX, d.sourceY, 0, 0);
            for (int32_t y = 0; y < 12; ++y)
                for (int32_t x = 0; x < 160; ++x)
                    ASSERT_EQ(drawn->GetPixel(x, y), expected->GetPixel(x, y)) << x << "," << y;
            expected->Unlock();
            drawn->Unlock();
        }
        // Another depth draws nothing.
        auto other =
            surfaces.Make(8, 8, id == NGfxPixelFormat::kRgb565 ? NGfxPixelFormat::kArgb32 : NGfxPixelFormat::kRgb565);
        ASSERT_TRUE(other->Lock());
        // Tries a position cut by the left edge as well as DrawAt. The page is not filled first,
        // so the expected 0 is the value it starts with.
        runs->Draw(other.get(), -10, 0, -1, -1, 0, 0, 0, 0);
        runs->DrawAt(other.get(), 0, 0, 0, 0);
        EXPECT_EQ(other->GetPixel(5, 3), 0u);
        other->Unlock();
        delete runs;
    }
}

}  // namespace
