#pragma once

#include <cstdint>
#include <cstdlib>

#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Support/MemSurfaces.h"

// What the game does with a loaded image: it is drawn whole and clipped at
// the page's edges, with and without the colour key, into a small page of its
// own depth, and asked for transparency (also outside it).
inline void FuzzDrawImage(const NGfxImage& image)
{
    static MemSurfaces surfaces;
    static MemSurfaces::Surface pages[] = {
        surfaces.Make(24, 16, NGfxPixelFormat::kIndexed8), surfaces.Make(24, 16, NGfxPixelFormat::kRgb565),
        surfaces.Make(24, 16, NGfxPixelFormat::kRgb24), surfaces.Make(24, 16, NGfxPixelFormat::kArgb32)};
    const uint32_t bits = image.GetPixelFormat().bitsPerPixel;
    for (MemSurfaces::Surface& page : pages) {
        if (page->GetPixelFormat().bitsPerPixel != bits)
            continue;
        if (!page->Lock())
            std::abort();
        for (const int32_t at : {-5, 0, 3}) {
            image.Draw(page.get(), at, at, -1, -1, 0, 0, 0, 0);
            image.Draw(page.get(), at, -at, 7, 5, 1, 2, NGfxImage::kColorKey, 0);
            image.DrawAt(page.get(), at, at, NGfxImage::kColorKey, 0);
        }
        page->Unlock();
    }
    for (const int32_t at : {-1, 0, 2, image.GetWidth() - 1, image.GetWidth()})
        (void)image.IsTransparentAt(at, at / 2);
}
