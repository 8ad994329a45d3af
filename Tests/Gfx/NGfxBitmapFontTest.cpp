/*
 * Checks how a bitmap font is read from a pixel strip, how it measures text and how it draws. Each
 * strip is built from rows of 565 values and imported with a string that names its glyphs in
 * order; the font then draws on a small page prefilled with one value, and the page is read back a
 * row at a time. One sample strip serves the import, keying and clipping tests, while the last
 * test uses strips that are refused or hold fewer glyphs than the string names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gfx/NGfxBitmapFont.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelConvert.h"
#include "Support/LogCapture.h"
#include "Support/MemSurfaces.h"
#include "Support/PixelProbe.h"

namespace {

constexpr uint32_t S = 0x1111;  // separator
constexpr uint32_t M = 0x3333;  // marker over glyph columns
constexpr uint32_t K = 0x2222;  // background
constexpr uint32_t I = 0xF800;  // ink
constexpr uint32_t P = 0x0707;  // the page before drawing

// A 565 strip from rows of pixel values.
NGfxImage* MakeStrip(const std::vector<std::vector<uint32_t>>& rows, uint8_t flags = NGfxImageDesc::kRaw)
{
    // The image goes back as a bare pointer: most callers pass it straight to Import, while the
    // refused cases hold it in an NSysRef.
    auto* image = new NGfxImage;
    NGfxImageDesc desc;
    desc.width = uint16_t(rows.empty() ? 0 : rows[0].size());
    desc.height = uint16_t(rows.size());
    desc.pixelFormatId = NGfxPixelFormat::kRgb565;
    desc.flags = flags;
    desc.dataSize = flags & NGfxImageDesc::kRaw ? 0 : 4;
    EXPECT_TRUE(image->Create(desc, nullptr, true, nullptr, false));
    if (flags & NGfxImageDesc::kRaw) {
        // Rows are stepped by the image's own pitch, which may exceed width times 2; x * 2 is the
        // byte offset of a 565 pixel.
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                NGfxStorePixel(image->GetPixels() + y * image->GetDesc().pitch + x * 2, 2, rows[y][x]);
    }
    return image;
}

// Row 0 reads S a a S S b b b S ...: 'a' at column 1 width 2, 'b' at 5 width 3.
std::vector<std::vector<uint32_t>> SampleRows(uint32_t background)
{
    std::vector<std::vector<uint32_t>> rows(3, std::vector<uint32_t>(20, background));
    // Everything not marked below stays separator, so 'b' ends at column 8 and the rest of the row
    // names no further glyph.
    rows[0].assign(20, S);
    for (int x : {1, 2, 5, 6, 7})
        rows[0][size_t(x)] = M;
    rows[1][1] = I;
    rows[2][2] = I;
    rows[1][5] = I;
    rows[2][7] = I;
    return rows;
}

struct Page {
    MemSurfaces surfaces;
    // Initialised from the member above it, so the two must keep this order.
    MemSurfaces::Surface surface = surfaces.Make(16, 6, NGfxPixelFormat::kRgb565);
    Page()
    {
        EXPECT_TRUE(surface->Lock());
        surface->SetColor(P);
        surface->FillRect(0, 0, 16, 6);
        surface->Unlock();
    }
    void Draw(NGfxBitmapFont& font, const char* text, int32_t x, int32_t y)
    {
        EXPECT_TRUE(surface->Lock());
        font.DrawText(surface.get(), text, x, y);
        surface->Unlock();
    }
    // The right and bottom edges are exclusive: this reads the first ten of the sixteen pixels of
    // one row.
    std::vector<uint32_t> Row(int32_t y) { return PixelProbe(*surface).Read({0, y, 10, y + 1}); }
};

}  // namespace

TEST(NGfxBitmapFontTest, ImportReadsTheMarkerRow)
{
    NGfxBitmapFont font;
    LogCapture log;
    ASSERT_TRUE(font.Import("Sample", MakeStrip(SampleRows(K)), "ab"));
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(font.GetGlyphColumn('a'), 1);
    EXPECT_EQ(font.GetGlyphWidth('a'), 2);
    EXPECT_EQ(font.GetGlyphColumn('b'), 5);
    EXPECT_EQ(font.GetGlyphWidth('b'), 3);
    EXPECT_EQ(font.GetGlyphWidth('c'), 0);
    EXPECT_EQ(font.GetSpacing(), 0);
    // All three strip rows count, the marker row included.
    EXPECT_EQ(font.GetHeight(), 3);
    int32_t width = 0, height = 0;
    font.GetMaxCharSize(width, height);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 3);
    EXPECT_TRUE(font.HasColorKey());

    EXPECT_EQ(font.GetTextWidth(""), 0);
    EXPECT_EQ(font.GetTextWidth("ab"), 5);
    font.SetSpacing(2);
    // Spacing goes between glyphs, not after the last: 2 + 2 + 3 = 7. With 'c' of width 0 in the
    // middle it is 2 + 2 + 0 + 2 + 3 = 9.
    EXPECT_EQ(font.GetTextWidth("ab"), 7);
    EXPECT_EQ(font.GetTextWidth("acb"), 9);  // a missing glyph keeps its spacing
}

TEST(NGfxBitmapFontTest, TheKeyLeavesTheBackgroundUntouched)
{
    NGfxBitmapFont keyed;
    ASSERT_TRUE(keyed.Import("Keyed", MakeStrip(SampleRows(K)), "ab"));
    Page page;
    page.Draw(keyed, "ab", 1, 1);
    // The marker row is drawn like any other row. From x = 1, 'a' covers columns 1 and 2 and 'b'
    // columns 3 to 5.
    EXPECT_EQ(page.Row(1), (std::vector<uint32_t>{P, M, M, M, M, M, P, P, P, P}));
    EXPECT_EQ(page.Row(2), (std::vector<uint32_t>{P, I, P, I, P, P, P, P, P, P}));
    EXPECT_EQ(page.Row(3), (std::vector<uint32_t>{P, P, I, P, P, I, P, P, P, P}));

    // Without a key (background = separator) the background is drawn.
    NGfxBitmapFont plain;
    ASSERT_TRUE(plain.Import("Plain", MakeStrip(SampleRows(S)), "ab"));
    EXPECT_FALSE(plain.HasColorKey());
    Page other;
    other.Draw(plain, "ab", 1, 1);
    EXPECT_EQ(other.Row(2), (std::vector<uint32_t>{P, I, S, I, S, S, P, P, P, P}));
}

TEST(NGfxBitmapFontTest, DrawingFollowsTheClip)
{
    NGfxBitmapFont font;
    ASSERT_TRUE(font.Import("Keyed", MakeStrip(SampleRows(K)), "ab"));

    Page left;
    // 'a' takes columns 0 and 1 and 'b' 2 to 4, so the clip cuts the first column of 'b' and
    // leaves 3 and 4.
    left.surface->SetClipRect({3, 0, 16, 6});
    left.Draw(font, "ab", 0, 1);  // 'a' ends left of the clip; 'b' reaches into it
    EXPECT_EQ(left.Row(1), (std::vector<uint32_t>{P, P, P, M, M, P, P, P, P, P}));

    Page below;
    below.surface->SetClipRect({0, 0, 16, 3});
    below.Draw(font, "ab", 0, 3);
    EXPECT_TRUE(PixelProbe(*below.surface).IsFilled({0, 0, 16, 6}, P));

    Page right;
    // The clip ends before column 4: 'a' fits in 1 and 2, and only the first column of 'b' is
    // left.
    right.surface->SetClipRect({0, 0, 4, 6});
    right.Draw(font, "abab", 1, 1);
    EXPECT_EQ(right.Row(1), (std::vector<uint32_t>{P, M, M, M, P, P, P, P, P, P}));
}

TEST(NGfxBitmapFontTest, RefusedStripsAndRunningOutOfPixels)
{
    struct Case {
        const char* name;
        NGfxImage* image;
        const char* log;
    };
    const Case cases[] = {
        {"one pixel high", MakeStrip({{S, M, S}}), "at least 1 x 2 pixels"},
        {"compressed", MakeStrip({{S, M}, {K, K}}, 0), "NGfxBitmapFont::Import(): Font Bad: Image not uncompressed.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NSysRef<NGfxImage> hold(c.image);
        NGfxBitmapFont font;
        LogCapture log;
        EXPECT_FALSE(font.Import("Bad", c.image, nullptr));
        EXPECT_NE(log.Text().find(c.log), std::string::npos) << log.Text();
    }

    NGfxBitmapFont font;
    LogCapture log;
    // 'a' is closed by the separator at column 2. 'b' starts at column 3 but the row ends before a
    // separator closes it, so its column is recorded and its width stays 0. Import still succeeds
    // and only logs.
    ASSERT_TRUE(font.Import("Short", MakeStrip({{S, M, S, M, M}, {K, K, K, K, K}}), "abc"));
    EXPECT_EQ(log.Text(), "NGfxBitmapFont: Import: Ran out of pixels to import\n");
    EXPECT_EQ(font.GetGlyphWidth('a'), 1);
    EXPECT_EQ(font.GetGlyphColumn('b'), 3);
    EXPECT_EQ(font.GetGlyphWidth('b'), 0);
    EXPECT_EQ(font.GetSpacing(), 0);
}
