#include <cstdlib>

#include "Base/ImageRLE16.h"
#include "Fuzz/FuzzInput.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Gfx/NGfxRect.h"
#include "Support/MemSurfaces.h"
#include "Sys/NSysException.h"
#include "Sys/NSysMemPools.h"
#include "Sys/NSysRef.h"
#include "World/PackImage.h"

namespace {

// Every kind of draw (plain, shadow, half size, mirrored and their mixes),
// each plain, as the shadow layer's effect, with the last effect and with one
// past the table.
void DrawEveryKind(const NGfxImage& image, NGfxSurface& page, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t sourceX, int32_t sourceY)
{
    for (uint32_t kind = 0; kind < 8; ++kind)
        for (const uint32_t effect : {0u, 3u, 22u, 23u})
            image.Draw(&page, x, y, width, height, sourceX, sourceY, kind | (effect << ImageRLE16::kEffectShift), 0);
}

}  // namespace

// A sprite as the resource manager reads it from a pack entry (a native image
// file or a "PACK" wrapper), an ImageRLE16 by the game's mapping, converted to
// each 16-bit display layout and drawn through the blitter module with every
// kind of draw, whole and in a window, across the edges of a small page and of
// a clip rectangle inside it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = ImageRLE16::Install(IMAGE_RLE16_PATH);
    if (!installed)
        std::abort();
    static MemSurfaces surfaces;
    static MemSurfaces::Surface page = surfaces.Make(24, 16, NGfxPixelFormat::kRgb565);
    static MemSurfaces::Surface page555 = surfaces.Make(24, 16, NGfxPixelFormat::kRgb555);
    MemTextFile file = FuzzFile(data, size, "Fuzz.img");
    NSysRef<NGfxImage> image;
    try {
        image.Reset(PackImage::Read(file, NSysMemPools::kHeapPool));
    } catch (NSysException* e) {
        e->Delete();
        return 0;
    }
    if (!image)
        return 0;
    NGfxRect whole, inner;
    whole.Set(0, 0, 24, 16);
    inner.Set(3, 2, 20, 13);
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    for (NGfxSurface* target : {page.get(), page555.get()}) {
        if (!image->ConvertFormat(target->GetDesc().pixelFormatId, 0, nullptr))
            continue;
        if (!target->Lock())
            std::abort();
        for (const NGfxRect& clip : {whole, inner}) {
            (void)target->SetClipRect(clip);
            for (const int32_t at : {-7, 0, 9}) {
                DrawEveryKind(*image, *target, at, at / 2, -1, -1, 0, 0);
                DrawEveryKind(*image, *target, at, -at, w / 2, h / 2, w / 3, h / 3);
            }
        }
        target->Unlock();
    }
    return 0;
}
