/*
 * Draws sprites with the real blitter module and compares whole pages of pixels. Expected composes
 * the page a draw should leave from simple per-pixel rules, and further tests compare plain draws
 * with NGfxImageTE and clipped draws with unclipped ones. The fixture loads the module before a
 * test and unloads it after, while the loading tests at the end stand outside it and start with no
 * module. They cover failed loads and the way Install changes the class that run-length files are
 * read as.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Base/ImageRLE16.h"
#include "Gfx/NGfxSurface.h"
#include "Support/LogCapture.h"
#include "Support/MemSurfaces.h"
#include "Support/SpriteImages.h"
#include "Sys/NSysMemFile.h"

namespace {

constexpr int32_t kPageWidth = 160;
constexpr int32_t kPageHeight = 120;
// Even width, odd height and hot spot, mirrored hot spot -1.
constexpr int32_t kW = 36, kH = 29;
constexpr uint16_t kHx = 3, kHy = 2, kFw = 38;
constexpr int32_t kX = 60, kY = 40;

using Page = std::vector<uint16_t>;

// Neighbouring pixels differ, so a pixel that is written or darkened in the wrong place shows up.
// The sum wraps at 16 bits: at (0, 65) it is 65853, stored as 317.
uint16_t Background(int32_t x, int32_t y)
{
    return uint16_t(0x8000 + 13 * x + 509 * y);
}

// The page the module should leave after a whole-sprite draw at (kX, kY),
// composed pixel by pixel from the rules of each kind.
Page Expected(const std::vector<uint16_t>& sprite, uint32_t flags, uint32_t formatId)
{
    Page page(kPageWidth * kPageHeight);
    for (int32_t y = 0; y < kPageHeight; ++y)
        for (int32_t x = 0; x < kPageWidth; ++x)
            page[size_t(y * kPageWidth + x)] = Background(x, y);
    const bool mirror = flags & ImageRLE16::kMirror, half = flags & ImageRLE16::kHalf;
    const bool shear = flags & ImageRLE16::kShear, shadow = (flags >> 16) == 3;
    // The mirrored hot spot is 38 - 3 - 36 = -1.
    const int32_t scale = half ? 2 : 1, mirroredHot = kFw - kHx - kW;
    int32_t left = kX + (mirror ? mirroredHot : kHx), top = kY + kHy;
    // Half-size draws halve the hot spot too, towards zero. Plain, left goes from 63 to 62;
    // mirrored, -1 / 2 is 0 and left stays at 59.
    if (half) {
        left -= mirror ? mirroredHot / 2 : kHx / 2;
        top -= kHy / 2;
    }
    // Whole size gives 29 rows and 9 shadow rows; half size gives 18 columns, 14 rows and 4 shadow
    // rows.
    const int32_t w = kW / scale, h = kH / scale, t = h / 3;
    for (int32_t j = 0; j < kH; ++j) {
        for (int32_t i = 0; i < kW; ++i) {
            const uint16_t pixel = sprite[size_t(j * kW + i)];
            // Zero pixels are transparent and leave the page as it is. Half size keeps only even
            // columns and rows of the source.
            if (!pixel || (half && (i % 2 || j % 2)))
                continue;
            const int32_t a = i / scale, b = j / scale;
            int32_t x, y;
            if (!shear) {
                // Half of 29 rows is 14, so source row 28, which would become row 14, is dropped.
                if (b >= h)
                    continue;
                x = mirror ? left + w - 1 - a : left + a;
                y = top + b;
            } else {
                // A shadow takes every third row and drops what is left over: at whole size row 27
                // would be shadow row 9, one more than fits.
                if (b % 3 || b / 3 >= t)
                    continue;
                const int32_t r = b / 3;
                // The shadow ends at the sprite's bottom row and leans one column a row. Whole
                // size and unmirrored, it starts at (63 + 1 - 9, 42 + 29 - 9) = (55, 62), and its
                // last row, 70, begins at the sprite's left edge, 63.
                y = top + h - t + r;
                x = mirror ? left + w - t + r - a : left + 1 - t + r + a;
            }
            uint16_t& out = page[size_t(y * kPageWidth + x)];
            // After the shift the lowest bit of one colour sits in the top bit of the next; the
            // mask clears those bits, so each colour is halved by itself. In 565, 0xFFFF becomes
            // 0x7BEF.
            const uint16_t mask = formatId == NGfxPixelFormat::kRgb565 ? 0x7BEF : 0x3DEF;
            // Effect 3 darkens what is on the page and ignores the sprite's colour. No two source
            // pixels share a destination, so nothing is darkened twice. Other effects are expected
            // to copy the pixel.
            out = shadow ? uint16_t((out >> 1) & mask) : pixel;
        }
    }
    return page;
}

class ImageRLE16ModuleTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ImageRLE16::LoadBlitters(IMAGE_RLE16_PATH)); }
    void TearDown() override { EXPECT_TRUE(ImageRLE16::UnloadBlitters()); }

    // A fresh page of the background, locked, clipped to clip.
    MemSurfaces::Surface MakePage(uint32_t formatId, const NGfxRect& clip)
    {
        MemSurfaces::Surface page = m_surfaces.Make(kPageWidth, kPageHeight, formatId);
        EXPECT_TRUE(page->Lock());
        // Filled through Row, which goes by the surface's pitch, so rows may be padded. Pixels
        // leaves the padding out, which lets its result be compared with Expected directly.
        for (int32_t y = 0; y < kPageHeight; ++y)
            for (int32_t x = 0; x < kPageWidth; ++x)
                Row(*page, y)[x] = Background(x, y);
        EXPECT_TRUE(page->SetClipRect(clip));
        return page;
    }
    static uint16_t* Row(NGfxSurface& page, int32_t y)
    {
        return reinterpret_cast<uint16_t*>(page.GetDesc().GetMemory() + y * page.GetDesc().pitch);
    }
    static Page Pixels(NGfxSurface& page)
    {
        Page pixels;
        for (int32_t y = 0; y < kPageHeight; ++y)
            pixels.insert(pixels.end(), Row(page, y), Row(page, y) + kPageWidth);
        return pixels;
    }

    MemSurfaces m_surfaces;
};

NGfxRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    NGfxRect rect;
    rect.Set(left, top, right, bottom);
    return rect;
}

const NGfxRect kWhole = Rect(0, 0, kPageWidth, kPageHeight);

TEST_F(ImageRLE16ModuleTest, EveryKindDrawsItsRuleAndNothingElse)
{
    const std::vector<uint16_t> pixels = PatternPixels(kW, kH);
    for (uint32_t formatId : {NGfxPixelFormat::kRgb555, NGfxPixelFormat::kRgb565}) {
        ImageRLE16 sprite;
        ASSERT_TRUE(MakeSprite(sprite, pixels, {kW, kH, formatId, kHx, kHy, kFw}));
        // Effect 3 is the darkening one; 7 has to come out the same as 0. With two formats and
        // eight kinds this makes 48 draws, each on a fresh page because darkening depends on what
        // was there before.
        for (uint32_t effect : {0u, 3u, 7u}) {
            for (uint32_t kind = 0; kind < 8; ++kind) {
                const uint32_t flags = kind | (effect << 16);
                MemSurfaces::Surface page = MakePage(formatId, kWhole);
                sprite.Draw(page.get(), kX, kY, -1, -1, 0, 0, flags, 0);
                EXPECT_EQ(Pixels(*page), Expected(pixels, flags, formatId))
                    << "format " << formatId << " flags " << std::hex << flags;
            }
        }
    }
}

TEST_F(ImageRLE16ModuleTest, PlainMatchesTheEngineImage)
{
    const std::vector<uint16_t> pixels = PatternPixels(kW, kH);
    const SpriteSpec spec{kW, kH, NGfxPixelFormat::kRgb565, kHx, kHy, kFw};
    ImageRLE16 sprite;
    NGfxImageTE image;
    ASSERT_TRUE(MakeSprite(sprite, pixels, spec));
    ASSERT_TRUE(MakeSprite(image, pixels, spec));
    // The sprite covers x 63 to 98 and y 42 to 70, so the second rectangle cuts it on all four
    // sides.
    for (const NGfxRect& clip : {kWhole, Rect(70, 50, 90, 60)}) {
        MemSurfaces::Surface drawn = MakePage(spec.formatId, clip), expected = MakePage(spec.formatId, clip);
        sprite.Draw(drawn.get(), kX, kY, -1, -1, 0, 0, 0, 0);
        image.Draw(expected.get(), kX, kY, -1, -1, 0, 0, 0, 0);
        EXPECT_EQ(Pixels(*drawn), Pixels(*expected));
    }
}

// A clipped draw is the whole draw cut to the clip rectangle, on every side.
TEST_F(ImageRLE16ModuleTest, ClippedDrawsAreTheWholeDrawCut)
{
    const std::vector<uint16_t> pixels = PatternPixels(kW, kH);
    ImageRLE16 sprite;
    ASSERT_TRUE(MakeSprite(sprite, pixels, {kW, kH, NGfxPixelFormat::kRgb565, kHx, kHy, kFw}));
    for (uint32_t effect : {0u, 3u}) {
        for (uint32_t kind = 0; kind < 8; ++kind) {
            const uint32_t flags = kind | (effect << 16);
            MemSurfaces::Surface whole = MakePage(NGfxPixelFormat::kRgb565, kWhole);
            sprite.Draw(whole.get(), kX, kY, -1, -1, 0, 0, flags, 0);
            const Page all = Pixels(*whole);
            // The box the whole draw changed.
            NGfxRect box = Rect(kPageWidth, kPageHeight, 0, 0);
            for (int32_t y = 0; y < kPageHeight; ++y)
                for (int32_t x = 0; x < kPageWidth; ++x)
                    if (all[size_t(y * kPageWidth + x)] != Background(x, y))
                        box.Set(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                std::max(box.bottom, y + 1));
            // The cuts below take three columns and one row from each side; these checks make sure
            // that something is left in the middle.
            ASSERT_LT(box.left + 6, box.right);
            // The half-size shadow has four rows.
            ASSERT_LT(box.top + 2, box.bottom);
            // One cut for each side alone, then all four together.
            const NGfxRect cuts[] = {
                Rect(box.left + 3, 0, kPageWidth, kPageHeight), Rect(0, 0, box.right - 3, kPageHeight),
                Rect(0, box.top + 1, kPageWidth, kPageHeight), Rect(0, 0, kPageWidth, box.bottom - 1),
                Rect(box.left + 3, box.top + 1, box.right - 3, box.bottom - 1)};
            for (const NGfxRect& clip : cuts) {
                MemSurfaces::Surface page = MakePage(NGfxPixelFormat::kRgb565, clip);
                sprite.Draw(page.get(), kX, kY, -1, -1, 0, 0, flags, 0);
                const Page cut = Pixels(*page);
                for (int32_t y = 0; y < kPageHeight; ++y)
                    for (int32_t x = 0; x < kPageWidth; ++x) {
                        // Right and bottom are exclusive. Outside the clip the background must be
                        // untouched, which also catches writes far from the sprite.
                        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                        ASSERT_EQ(cut[size_t(y * kPageWidth + x)],
                                  inside ? all[size_t(y * kPageWidth + x)] : Background(x, y))
                            << "flags " << std::hex << flags << std::dec << " clip " << clip.left << "," << clip.top
                            << "," << clip.right << "," << clip.bottom << " at " << x << "," << y;
                    }
            }
        }
    }
}

TEST(ImageRLE16LoadTest, AMissingModuleOrNameLoadsNothing)
{
    const std::string missing = "/nonexistent/libImageRLE16.so";
    // A real module without the blitters' names.
    const std::string foreign = "libm.so.6";
    // The first path cannot be opened; the second opens, but the blitters cannot be found in it.
    // Both must leave nothing loaded and log a single line that names the path.
    for (const std::string& path : {missing, foreign}) {
        LogCapture log;
        EXPECT_FALSE(ImageRLE16::LoadBlitters(path));
        EXPECT_FALSE(ImageRLE16::Blitters().IsLoaded());
        const std::string text = log.Text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find(path), std::string::npos) << text;
    }
    // Unloading with nothing loaded counts as success.
    EXPECT_TRUE(ImageRLE16::UnloadBlitters());
}

TEST(ImageRLE16LoadTest, InstallMakesEveryRunImageASpriteUntilUninstalled)
{
    // A run-length file as the park writes it, under "NGfxImageTE".
    NGfxImageTE written;
    ASSERT_TRUE(MakeSprite(written, PatternPixels(4, 3), {4, 3, NGfxPixelFormat::kRgb565, 0, 0, 4}));
    NSysMemFile file;
    ASSERT_EQ(NGfxImage::WriteFile(&written, &file), 0);
    auto readBack = [&] {
        // Writing and reading both move the file position, so each read has to go back to the
        // start.
        file.Seek(0, NSysFile::begin);
        NGfxImage* image = nullptr;
        EXPECT_EQ(NGfxImage::ReadFile(image, &file, 2), 0);
        // The cast gives this return the same type as the last one, which the lambda needs to
        // deduce its result.
        if (!image)
            return static_cast<const NSysClassInfo*>(nullptr);
        // Fetched before the release; it points to a static of the class and so stays usable
        // without the image.
        const NSysClassInfo* record = image->GetClassRecord();
        image->AddRef();
        image->Release();
        return record;
    };

    ASSERT_TRUE(ImageRLE16::Install(IMAGE_RLE16_PATH));
    EXPECT_TRUE(ImageRLE16::Blitters().IsLoaded());
    EXPECT_EQ(readBack(), &ImageRLE16::s_classRecord);
    ImageRLE16::Uninstall();
    EXPECT_FALSE(ImageRLE16::Blitters().IsLoaded());
    EXPECT_EQ(readBack(), &NGfxImageTE::s_classRecord);

    // Without the module sprites are still read as sprites; they draw nothing.
    LogCapture log;
    // Even when it returns false, Install has switched the class used for reading, so Uninstall is
    // still needed.
    EXPECT_FALSE(ImageRLE16::Install("/nonexistent/libImageRLE16.so"));
    EXPECT_EQ(readBack(), &ImageRLE16::s_classRecord);
    ImageRLE16::Uninstall();
}

}  // namespace
