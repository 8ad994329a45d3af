/*
 * Supplies the operations a display surface uses while it is unlocked, with one table for each
 * pixel size. Fills and blits write straight to the surface's memory and mark it dirty at once.
 * Lock publishes memory and pitch in the description, and the last Unlock withdraws them and marks
 * the surface dirty for whatever was drawn between. The lock count lives in the surface, while the
 * process-wide count moves once for each outermost pair.
 */
#include "Gfx/NGfxDX6Raster.h"

#include "Gfx/NGfxDX6Surface.h"
#include "Gfx/NGfxRasterKernels.h"
#include "Gfx/NGfxSoftwareRaster.h"
#include "Sys/NSysDisplayLockCount.h"

namespace {

namespace K = NGfxRasterKernels;

// Display tables serve display surfaces only.
NGfxDX6Surface* Display(NGfxSurface* surface)
{
    return static_cast<NGfxDX6Surface*>(surface);
}

uint32_t NoPixel(NGfxSurface*, int32_t, int32_t)
{
    return 0;
}

void NoPoint(NGfxSurface*, int32_t, int32_t) {}

void NoLine(NGfxSurface*, int32_t, int32_t, int32_t) {}

template <int Bytes>
void FillRect(NGfxSurface* surface, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    NGfxDX6Surface* display = Display(surface);
    if (display->IsLost() || !display->GetMemory())
        return;
    const uint32_t pattern = display->Raster().fillPattern;
    K::FillRect<Bytes>(display->GetMemory(), display->GetMemoryPitch(), left, top, right, bottom, pattern, pattern);
    display->MarkDirty();
}

template <int Bytes>
void Blit(NGfxSurface* surface, int32_t x, int32_t y, NGfxSurface* source, int32_t sourceX, int32_t sourceY,
          int32_t width, int32_t height, int32_t key)
{
    NGfxDX6Surface* display = Display(surface);
    // Equal depths are required because pixels are copied as they are, with one Bytes for both
    // sides.
    if (!source || display->IsLost() || source->IsLost() || !display->GetMemory() || !source->GetMemory() ||
        source->GetBitsPerPixel() != display->GetBitsPerPixel() || width <= 0 || height <= 0)
        return;
    // Rows step by the pitch and columns by the pixel size: at 16 bits with a pitch of 1280, x 10
    // and y 2 give 2 * 1280 + 10 * 2 = 2580. Nothing is clipped here, so the rectangle must
    // already lie inside both surfaces.
    uint8_t* to = display->GetMemory() + y * display->GetMemoryPitch() + ptrdiff_t{x} * Bytes;
    const uint8_t* from = source->GetMemory() + sourceY * source->GetMemoryPitch() + ptrdiff_t{sourceX} * Bytes;
    // The sign alone picks the path: 0 or more is a plain copy, a negative key hands the kernel a
    // test that holds from low to high, both included.
    if (key >= 0) {
        K::CopyBlock<Bytes>(to, display->GetMemoryPitch(), from, source->GetMemoryPitch(), width, height);
    } else {
        // The source's own key range; the key's value is not used.
        const uint32_t low = source->GetColorKeyLow();
        const uint32_t high = source->GetColorKeyHigh();
        K::CopyKeyed<Bytes>(to, display->GetMemoryPitch(), from, source->GetMemoryPitch(), width, height,
                            [low, high](uint32_t value) { return value >= low && value <= high; });
    }
    display->MarkDirty();
}

bool Lock(NGfxSurface* surface)
{
    NGfxDX6Surface* display = Display(surface);
    auto& raster = display->Raster();
    // The count goes up before the test, so the lock that finds 0 does the work; a nested one
    // succeeds without looking at loss again.
    if (raster.lockCount++ > 0)
        return true;
    // Every failed first lock leaves the counts as they were.
    if (display->IsLost() || !display->GetMemory()) {
        --raster.lockCount;
        return false;
    }
    // Raised after the checks, so that a failed lock owes no Lower.
    NSysDisplayLockCount::Raise();
    NGfxSurfaceDesc& desc = display->Desc();
    desc.memory = display->GetMemory();
    desc.pitch = display->GetMemoryPitch();
    desc.flags |= NGfxSurfaceDesc::kMemory | NGfxSurfaceDesc::kPitch;
    return true;
}

bool Unlock(NGfxSurface* surface)
{
    NGfxDX6Surface* display = Display(surface);
    auto& raster = display->Raster();
    // An unlock without a lock takes the count to -1; it goes back to 0 and the process-wide count
    // stays untouched.
    if (--raster.lockCount < 0) {
        raster.lockCount = 0;
        return true;
    }
    // With two locks held, the first unlock leaves 1 and the memory stays published; the second
    // reaches 0 and withdraws it.
    if (raster.lockCount == 0) {
        NSysDisplayLockCount::Lower();
        NGfxSurfaceDesc& desc = display->Desc();
        desc.memory = nullptr;
        desc.flags &= ~NGfxSurfaceDesc::kMemory;
        desc.pitch = 0;
        // Whatever was drawn while locked is new on the screen's surface.
        display->MarkDirty();
    }
    return true;
}

// The null entry is the missing StretchBlit, so a caller has to test for it before calling.
template <int Bytes>
constexpr NGfxRasterOps MakeTable(void (*setColor)(NGfxSurface*, uint32_t))
{
    return {setColor, &NoPixel, &NoPoint, &FillRect<Bytes>, &Blit<Bytes>, &NoLine, &NoLine, nullptr, &Lock, &Unlock};
}

const NGfxRasterOps kDisplay8 = MakeTable<1>(&NGfxSoftwareRaster::SetColor8);
const NGfxRasterOps kDisplay16 = MakeTable<2>(&NGfxSoftwareRaster::SetColor16);
const NGfxRasterOps kDisplay24 = MakeTable<3>(&NGfxSoftwareRaster::SetColor24Or32);
const NGfxRasterOps kDisplay32 = MakeTable<4>(&NGfxSoftwareRaster::SetColor24Or32);

}  // namespace

const NGfxRasterOps* NGfxDX6Raster::ForDepth(uint32_t bitsPerPixel) noexcept
{
    switch (bitsPerPixel) {
    case 8:
        return &kDisplay8;
    case 16:
        return &kDisplay16;
    case 24:
        return &kDisplay24;
    case 32:
        return &kDisplay32;
    default:
        return nullptr;
    }
}
