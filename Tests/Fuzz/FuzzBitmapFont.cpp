#include "Fuzz/FuzzInput.h"
#include "Gfx/NGfxBitmapFont.h"
#include "Gfx/NGfxBmp.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Support/MemSurfaces.h"
#include "Sys/NSysException.h"

// A font strip bitmap, converted to the 16-bit display format and cut into
// glyphs as the graphics factory does, then measured and drawn at the page's
// edges.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemSurfaces surfaces;
    static MemSurfaces::Surface page = surfaces.Make(40, 20, NGfxPixelFormat::kRgb565);
    MemTextFile file = FuzzFile(data, size, "Fuzz.bmp");
    auto* image = new NGfxImage;
    try {
        if (NGfxReadBmp(image, &file) != 0 || !image->ConvertFormat(NGfxPixelFormat::kRgb565, 0, nullptr)) {
            delete image;
            return 0;
        }
    } catch (NSysException* e) {
        e->Delete();
        delete image;
        return 0;
    }
    image->AddRef();
    {
        NGfxBitmapFont font;
        if (font.Import("Fuzz", image, NGfxBitmapFont::DefaultGlyphList())) {
            const char* const text = "Ag !~\xE9\xFF";
            (void)font.GetTextWidth(text);
            int32_t width = 0, height = 0;
            font.GetMaxCharSize(width, height);
            page->Lock();
            for (const int32_t at : {-30, 0, 35})
                font.DrawText(page.get(), text, at, at / 2);
            page->Unlock();
        }
    }
    image->Release();
    return 0;
}
