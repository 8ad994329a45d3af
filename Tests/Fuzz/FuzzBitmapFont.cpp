#include <cstdlib>
#include <string>

#include "Fuzz/FuzzInput.h"
#include "Gfx/NGfxDefaultFactory.h"
#include "Gfx/NGfxFont.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Support/MemSurfaces.h"

// A font strip, a bitmap (it starts "BM") or else a Targa file, loaded by the
// graphics factory as the game loads its fonts: cut into glyphs from the raw
// strip, then converted to the 16-bit display format (a Targa strip through
// alpha runs), then measured and drawn at the page's edges.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemSurfaces surfaces;
    static MemSurfaces::Surface page = surfaces.Make(40, 20, NGfxPixelFormat::kRgb565);
    const bool bitmap = size >= 2 && data[0] == 'B' && data[1] == 'M';
    const std::string path = FuzzFileOnDisk(data, size, bitmap ? "-font.bmp" : "-font.tga");
    if (path.empty())
        return 0;
    NGfxDefaultFactory factory;
    factory.SetDisplayFormat(NGfxPixelFormat::kRgb565);
    NGfxFont* font = factory.LoadFont(path.c_str(), nullptr);
    if (!font)
        return 0;
    const char* const text = "Ag !~\xE9\xFF";
    (void)font->GetTextWidth(text);
    int32_t width = 0, height = 0;
    font->GetMaxCharSize(width, height);
    if (!page->Lock())
        std::abort();
    for (const int32_t at : {-30, 0, 35})
        font->DrawText(page.get(), text, at, at / 2);
    page->Unlock();
    factory.Release(font);
    return 0;
}
