/*
 * Checks raw images: the sizes Create fills in, format conversion, transparency, byte swapping and
 * drawing. Fill and PixelAt reach the pixel memory directly through the pitch, so setting up and
 * checking an image does not depend on the drawing code. Drawing is compared with a reference that
 * works backwards from each page pixel to the image pixel that should be there. Pages must be
 * locked while they are drawn to and read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelConvert.h"
#include "Gfx/NGfxSurface.h"
#include "Support/MemSurfaces.h"

namespace {

NGfxImageDesc RawDesc(int32_t width, int32_t height, uint32_t formatId)
{
    NGfxImageDesc desc;
    desc.width = uint16_t(width);
    desc.height = uint16_t(height);
    desc.pixelFormatId = uint16_t(formatId);
    desc.flags = NGfxImageDesc::kRaw;
    return desc;
}

// A raw image whose pixel (x, y) is value(x, y).
template <class F>
void Fill(NGfxImage& image, F value)
{
    // Steps by the pitch and not by width times bytes, since rows can end in padding.
    const int32_t bytes = image.GetBytesPerPixel();
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x)
            NGfxStorePixel(image.GetPixels() + size_t(y) * image.GetDesc().pitch + size_t(x) * bytes, bytes,
                           value(x, y));
}

// Takes image columns and rows; the hot spot plays no part here, unlike in IsTransparentAt.
uint32_t PixelAt(const NGfxImage& image, int32_t x, int32_t y)
{
    const int32_t bytes = image.GetBytesPerPixel();
    return NGfxLoadPixel(image.GetPixels() + size_t(y) * image.GetDesc().pitch + size_t(x) * bytes, bytes);
}

TEST(NGfxImageTest, CreateCompletesPitchAndSize)
{
    NGfxImage image;
    ASSERT_TRUE(image.Create(RawDesc(10, 3, NGfxPixelFormat::kRgb565), nullptr, true, nullptr, false));
    // Ten pixels of 2 bytes need no padding, so three rows make 60. The nine 3-byte pixels below
    // make 27, rounded up to a multiple of 4. The full size was left unset and takes over width
    // and height.
    EXPECT_EQ(image.GetDesc().pitch, 20u);
    EXPECT_EQ(image.GetDesc().dataSize, 60u);
    EXPECT_EQ(image.GetDesc().fullWidth, 10);
    EXPECT_EQ(image.GetDesc().fullHeight, 3);
    NGfxImage wide;
    ASSERT_TRUE(wide.Create(RawDesc(9, 1, NGfxPixelFormat::kRgb24), nullptr, true, nullptr, false));
    EXPECT_EQ(wide.GetDesc().pitch, 28u);
}

struct ConvertCase {
    const char* name;
    uint32_t from, to;
    // Both are native values in their own format, as NGfxStorePixel and NGfxLoadPixel handle them.
    uint32_t pixel, expected;
    uint32_t paletteCount;  // entries given to an indexed image (entry i is {i, 2i, 3i})
};

TEST(NGfxImageTest, ConvertFormatTable)
{
    // "8 to 565" worked out: entry 8 is {8, 16, 24}, which shifts down to 1, 4 and 3 and packs to
    // 0x0883. Index 20 lies past a palette of 16 entries and gives 0 instead of reading beyond it.
    const ConvertCase cases[] = {
        {"565 to 555", NGfxPixelFormat::kRgb565, NGfxPixelFormat::kRgb555, 0xFFFF, 0x7FFF, 0},
        {"565 to 555 drops green's low bit", NGfxPixelFormat::kRgb565, NGfxPixelFormat::kRgb555, 0xF81F, 0x7C1F, 0},
        {"8 to 565", NGfxPixelFormat::kIndexed8, NGfxPixelFormat::kRgb565, 8, (8 >> 3) << 11 | (16 >> 2) << 5 | 24 >> 3,
         256},
        {"8 past a 16-entry palette is black", NGfxPixelFormat::kIndexed8, NGfxPixelFormat::kRgb565, 20, 0, 16},
        {"24 red high to blue high", NGfxPixelFormat::kRgb24, NGfxPixelFormat::kBgr24, 0x112233, 0x332211, 0},
        {"24 blue high to red high", NGfxPixelFormat::kBgr24, NGfxPixelFormat::kRgb24, 0x112233, 0x332211, 0},
        {"ARGB to ABGR", NGfxPixelFormat::kArgb32, NGfxPixelFormat::kAbgr32, 0x80112233, 0x80332211, 0},
        {"ARGB to RGBA", NGfxPixelFormat::kArgb32, NGfxPixelFormat::kRgba32, 0x80112233, 0x11223380, 0},
        {"ARGB to BGRA", NGfxPixelFormat::kArgb32, NGfxPixelFormat::kBgra32, 0x80112233, 0x33221180, 0},
        {"24 to ARGB has alpha 0", NGfxPixelFormat::kRgb24, NGfxPixelFormat::kArgb32, 0x112233, 0x00112233, 0},
        {"555 to 24", NGfxPixelFormat::kRgb555, NGfxPixelFormat::kRgb24, 0x7C00, 0xF80000, 0},
    };
    std::vector<NGfxPaletteEntry> palette(256);
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), 0};
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        NGfxImage image;
        ASSERT_TRUE(image.Create(RawDesc(3, 2, c.from), nullptr, true, nullptr, false));
        // Only the indexed sources have a palette, and it must be in place before the conversion
        // looks colours up.
        if (c.paletteCount)
            image.SetPalette(c.paletteCount, palette.data(), false);
        Fill(image, [&](int32_t, int32_t) { return c.pixel; });
        // Kept only to compare addresses. A change of depth replaces the buffer, so it must not be
        // read through after ConvertFormat.
        const uint8_t* before = image.GetPixels();
        const bool sameSize = NGfxPixelFormat::Get(c.from)->bitsPerPixel == NGfxPixelFormat::Get(c.to)->bitsPerPixel;
        ASSERT_TRUE(image.ConvertFormat(c.to, 0, nullptr));
        EXPECT_EQ(image.GetDesc().pixelFormatId, c.to);
        EXPECT_EQ(image.GetDesc().dataSize, image.GetDesc().pitch * 2);
        EXPECT_EQ(image.GetPixels() == before, sameSize);
        // The last pixel of the last row, which is found only if the new pitch is right: going
        // from 8 to 16 bits moves it from offset 6 to 12.
        EXPECT_EQ(PixelAt(image, 2, 1), c.expected);
        EXPECT_EQ(image.GetDesc().paletteCount, 0);
        EXPECT_EQ(image.GetPalette(), nullptr);
    }
}

TEST(NGfxImageTest, IndexedToIndexedTakesTheTargetPalette)
{
    std::vector<NGfxPaletteEntry> own(256), target(256);
    own[5] = {200, 10, 10, 0};
    // Differs from entry 5 by 10, 2 and 2. The other target entries are all alike, so the image's
    // index 0 ties between them and has to settle on the lowest, 0.
    target[9] = {190, 12, 8, 0};  // nearest to entry 5
    NGfxImage image;
    ASSERT_TRUE(image.Create(RawDesc(2, 1, NGfxPixelFormat::kIndexed8), nullptr, true, nullptr, false));
    image.SetPalette(256, own.data(), false);
    Fill(image, [](int32_t x, int32_t) { return x == 0 ? 5u : 0u; });
    // Without a target palette there is nothing to match against. The refusal must leave the image
    // as it was, because the next call converts it.
    EXPECT_FALSE(image.ConvertFormat(NGfxPixelFormat::kIndexed8, 8, nullptr));
    ASSERT_TRUE(image.ConvertFormat(NGfxPixelFormat::kIndexed8, 8, target.data()));
    EXPECT_EQ(PixelAt(image, 0, 0), 9u);
    EXPECT_EQ(PixelAt(image, 1, 0), 0u);
    ASSERT_NE(image.GetPalette(), target.data());  // an owned copy
    EXPECT_EQ(image.GetPalette()[9], target[9]);
    EXPECT_EQ(image.GetDesc().paletteCount, 256);
}

TEST(NGfxImageTest, DirectColourToIndexedGoesThroughTheQuantizer)
{
    NGfxImage image;
    ASSERT_TRUE(image.Create(RawDesc(4, 1, NGfxPixelFormat::kRgb24), nullptr, true, nullptr, false));
    Fill(image, [](int32_t x, int32_t) { return x < 2 ? 0xFF0000u : 0x0000FFu; });
    ASSERT_TRUE(image.ConvertFormat(NGfxPixelFormat::kIndexed8, 0, nullptr));
    ASSERT_EQ(image.GetDesc().paletteCount, 256);
    // Looks the colours up through the palette, as the index that the quantizer gives a colour is
    // not fixed. With only two colours both must come out exact.
    const NGfxPaletteEntry& red = image.GetPalette()[PixelAt(image, 0, 0)];
    const NGfxPaletteEntry& blue = image.GetPalette()[PixelAt(image, 3, 0)];
    EXPECT_EQ(red, (NGfxPaletteEntry{255, 0, 0, 0}));
    EXPECT_EQ(blue, (NGfxPaletteEntry{0, 0, 255, 0}));
}

TEST(NGfxImageTest, TransparencyFollowsTheHotSpotAndTheKey)
{
    NGfxImage image;
    NGfxImageDesc desc = RawDesc(4, 2, NGfxPixelFormat::kRgb565);
    // The image covers x from 2 to 5, and its column is x minus 2: x = 3 is column 1, and x = 6
    // would be column 4, past the width.
    desc.hotSpotX = 2;
    // This colour has red in its low byte, while the pixels are native 565, so it has to be
    // converted before the two can be compared.
    desc.transparentColor = 0x0000FF;  // engine red: 0xF800 in 565
    ASSERT_TRUE(image.Create(desc, nullptr, true, nullptr, false));
    Fill(image, [](int32_t x, int32_t) { return x == 1 ? 0xF800u : 0x1234u; });
    EXPECT_TRUE(image.IsTransparentAt(1, 0));  // left of the hot spot
    EXPECT_FALSE(image.IsTransparentAt(2, 0));
    EXPECT_TRUE(image.IsTransparentAt(3, 0));  // column 1 holds the key
    EXPECT_TRUE(image.IsTransparentAt(6, 0));
}

TEST(NGfxImageTest, SwapByteOrderOnlyOnce)
{
    NGfxImage image;
    NGfxImageDesc desc = RawDesc(2, 1, NGfxPixelFormat::kRgb24);
    desc.flags |= NGfxImageDesc::kSwapped;
    ASSERT_TRUE(image.Create(desc, nullptr, true, nullptr, false));
    Fill(image, [](int32_t, int32_t) { return 0x112233u; });
    image.SwapByteOrder();
    EXPECT_EQ(PixelAt(image, 1, 0), 0x332211u);
    // Clearing kSwapped is what makes the second call do nothing.
    EXPECT_EQ(image.GetDesc().flags, NGfxImageDesc::kRaw);
    image.SwapByteOrder();
    EXPECT_EQ(PixelAt(image, 1, 0), 0x332211u);
}

// Draws into a surface whose every pixel starts as background and compares
// with a per-pixel reference of where the image's pixels should land.
struct DrawCase {
    const char* name;
    int32_t x, y, width, height, sourceX, sourceY;
    bool keyed;
};

// Differs from the key and from the other image pixels, which run from 0x80 to 0x9D, so a pixel
// left alone cannot pass for a drawn one. All of these values fit in 8 bits and serve every depth.
constexpr uint32_t kBackground = 0x5A;
constexpr uint32_t kKey = 0x33;  // the native key; column 2 of the image holds it

void CheckDraws(uint32_t formatId)
{
    // The hot spot moves the image one column right. At x = -3 it starts in column -2 and loses
    // two columns; at x = 9 it starts in column 10 and shows two. "source offset, width -1" takes
    // the rest of the image from 2, 1, which is 4 x 3. A negative source draws nothing at all.
    const DrawCase cases[] = {
        {"whole", 3, 2, -1, -1, 0, 0, false},
        {"width beyond the image", 3, 2, 1000, 1000, 0, 0, false},
        {"left edge", -3, 1, -1, -1, 0, 0, false},
        {"right edge", 9, 1, -1, -1, 0, 0, false},
        {"top edge", 2, -2, -1, -1, 0, 0, false},
        {"bottom edge", 2, 6, -1, -1, 0, 0, false},
        {"source offset, width -1", 1, 1, -1, 2, 2, 1, false},
        {"keyed", 0, 0, -1, -1, 0, 0, true},
        {"outside", 40, 0, -1, -1, 0, 0, false},
        {"negative source", 0, 0, -1, -1, -1, 0, false},
    };
    const int32_t imageWidth = 6, imageHeight = 4, pageWidth = 12, pageHeight = 8;
    const int32_t hotX = 1, hotY = 0;
    NGfxImage image;
    NGfxImageDesc desc = RawDesc(imageWidth, imageHeight, formatId);
    desc.hotSpotX = hotX;
    ASSERT_TRUE(image.Create(desc, nullptr, true, nullptr, false));
    // Rows are 8 apart and only 6 wide, so no two pixels outside column 2 share a value and a
    // shift by a row or column is noticed.
    const auto value = [](int32_t x, int32_t y) { return x == 2 ? kKey : uint32_t(0x80 + y * 8 + x); };
    Fill(image, value);

    MemSurfaces surfaces;
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = surfaces.Make(pageWidth, pageHeight, formatId);
        ASSERT_TRUE(page->Lock());
        page->SetColor(kBackground);
        page->FillRect(0, 0, pageWidth, pageHeight);
        image.Draw(page.get(), c.x, c.y, c.width, c.height, c.sourceX, c.sourceY, c.keyed ? NGfxImage::kColorKey : 0,
                   kKey);
        // A negative size means the rest of the image from the source offset on, and a larger one
        // is cut to that: 1000 becomes 6.
        const int32_t w = c.width < 0 ? imageWidth - c.sourceX : std::min(c.width, imageWidth - c.sourceX);
        const int32_t h = c.height < 0 ? imageHeight - c.sourceY : std::min(c.height, imageHeight - c.sourceY);
        for (int32_t py = 0; py < pageHeight; ++py)
            for (int32_t px = 0; px < pageWidth; ++px) {
                // Turns the draw around. For the source offset case, page pixel 2, 1 gives 2 - 1 -
                // 1 + 2 = 2 and 1 - 1 - 0 + 1 = 1, the first source pixel.
                const int32_t sx = px - c.x - hotX + c.sourceX, sy = py - c.y - hotY + c.sourceY;
                const bool inside =
                    c.sourceX >= 0 && sx >= c.sourceX && sx < c.sourceX + w && sy >= c.sourceY && sy < c.sourceY + h;
                // Pixels outside the image and keyed ones must keep the background.
                uint32_t expected = kBackground;
                if (inside && !(c.keyed && value(sx, sy) == kKey))
                    expected = value(sx, sy);
                ASSERT_EQ(page->GetPixel(px, py), expected) << "at " << px << "," << py;
            }
        page->Unlock();
    }
}

TEST(NGfxImageTest, DrawMatchesTheReferenceAtEveryDepth)
{
    for (uint32_t id :
         {NGfxPixelFormat::kIndexed8, NGfxPixelFormat::kRgb565, NGfxPixelFormat::kRgb24, NGfxPixelFormat::kArgb32}) {
        SCOPED_TRACE(testing::Message() << "format " << id);
        CheckDraws(id);
    }
}

TEST(NGfxImageTest, AnotherDepthOrAnUnlockedTargetDrawsNothing)
{
    NGfxImage image;
    ASSERT_TRUE(image.Create(RawDesc(2, 2, NGfxPixelFormat::kArgb32), nullptr, true, nullptr, false));
    Fill(image, [](int32_t, int32_t) { return 0x01020304u; });
    MemSurfaces surfaces;
    auto page16 = surfaces.Make(4, 4, NGfxPixelFormat::kRgb565);
    auto page32 = surfaces.Make(4, 4, NGfxPixelFormat::kArgb32);
    // Checked further down, once the page is locked and can be read.
    image.Draw(page32.get(), 0, 0, -1, -1, 0, 0, 0, 0);  // not locked
    ASSERT_TRUE(page16->Lock());
    ASSERT_TRUE(page32->Lock());
    image.Draw(page16.get(), 0, 0, -1, -1, 0, 0, 0, 0);
    image.DrawAt(page16.get(), 0, 0, 0, 0);
    EXPECT_EQ(page16->GetPixel(0, 0), 0u);
    EXPECT_EQ(page32->GetPixel(0, 0), 0u);
    // The 2-pixel-wide image would cover columns 3 and 4 of a page that ends at 3. DrawAt does not
    // clip but leaves the whole image out, so column 3 stays empty too.
    image.DrawAt(page32.get(), 3, 0, 0, 0);  // would pass the right edge
    EXPECT_EQ(page32->GetPixel(3, 0), 0u);
    // Fits exactly, covering columns and rows 2 and 3, so the corner pixel 3, 3 is drawn.
    image.DrawAt(page32.get(), 2, 2, 0, 0);
    EXPECT_EQ(page32->GetPixel(3, 3), 0x01020304u);
    page16->Unlock();
    page32->Unlock();
}

}  // namespace
