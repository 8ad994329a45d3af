/*
 * Generates the sample fonts, imports one as the engine does and draws with it, then looks at the
 * pixels. A second generation into another folder shows that the output is repeatable.
 */
#include <gtest/gtest.h>

#include "Gfx/NGfxBitmapFont.h"
#include "Gfx/NGfxBmp.h"
#include "Gfx/NGfxImage.h"
#include "SamplePark/SampleFonts.h"
#include "Support/LogCapture.h"
#include "Support/MemSurfaces.h"
#include "Support/PixelProbe.h"
#include "Support/TempFolder.h"
#include "Sys/NSysRef.h"

TEST(SampleFontsTest, GeneratedFontsImportAndDrawInsideTheirBox)
{
    TempFolder park;
    ASSERT_TRUE(SampleFonts::Write(park.Path()));
    EXPECT_EQ(SampleFonts::Check(park.Path()), std::vector<std::string>{});

    NSysRef<NGfxImage> strip(new NGfxImage);
    ASSERT_EQ(NGfxReadBmpFile(strip.Get(), park.HostPath("UI/Fonts/Body.bmp").c_str()), 0);
    NSysRef<NGfxBitmapFont> font(new NGfxBitmapFont);
    LogCapture log;
    ASSERT_TRUE(font->Import("Body", strip.Get(), nullptr));
    EXPECT_EQ(log.Text(), "");
    int32_t glyphs = 0;
    // Codes 32 to 255 are 224 characters, and each must have a width above 0 to be counted.
    for (int code = 32; code < 256; ++code)
        glyphs += font->GetGlyphWidth(static_cast<unsigned char>(code)) > 0 ? 1 : 0;
    EXPECT_EQ(glyphs, 224);
    EXPECT_GT(font->GetGlyphWidth('W'), font->GetGlyphWidth('i'));
    EXPECT_TRUE(font->HasColorKey());

    MemSurfaces surfaces;
    MemSurfaces::Surface page = surfaces.Make(64, 40, NGfxPixelFormat::kRgb565);
    EXPECT_TRUE(page->Lock());
    // The page is filled with 0 so that any other value counts as ink; a glyph background that was
    // drawn by mistake would show up too.
    page->SetColor(0);
    page->FillRect(0, 0, 64, 40);
    font->DrawText(page.get(), "Hi", 10, 8);
    page->Unlock();
    // The box starts at the drawing position and takes its size from the font's own measurements,
    // so ink outside it means that drawing and measuring disagree.
    const NGfxRect box{10, 8, 10 + font->GetTextWidth("Hi"), 8 + font->GetHeight()};
    PixelProbe probe(*page);
    int32_t inkInside = 0;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            if (probe.At(x, y) == 0)
                continue;
            EXPECT_TRUE(box.Contains(x, y)) << x << ", " << y;
            ++inkInside;
        }
    }
    // Without this, a font that draws nothing would pass the check inside the loop.
    EXPECT_GT(inkInside, 10);

    // The same generator writes the same bytes.
    TempFolder again;
    ASSERT_TRUE(SampleFonts::Write(again.Path()));
    EXPECT_EQ(park.ReadFile("UI/Fonts/TitleHi.bmp"), again.ReadFile("UI/Fonts/TitleHi.bmp"));
}
