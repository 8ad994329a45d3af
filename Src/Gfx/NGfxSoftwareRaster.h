#pragma once

#include <cstdint>

#include "Gfx/NGfxRasterOps.h"

class NGfxSurface;

// The software raster tables: every routine works on the memory the surface
// publishes while locked and draws nothing without it.
struct NGfxSoftwareRaster {
    // The table of a depth (8, 16, 24 or 32 bits); null for any other.
    static const NGfxRasterOps* ForDepth(uint32_t bitsPerPixel) noexcept;

    // The colour routine of a depth, shared with the display tables.
    static void SetColor8(NGfxSurface* surface, uint32_t native);
    static void SetColor16(NGfxSurface* surface, uint32_t native);
    static void SetColor24Or32(NGfxSurface* surface, uint32_t native);

    // Memory lock: counts and publishes the surface's memory. Unlock
    // withdraws it when the last lock goes.
    [[nodiscard]] static bool LockMemory(NGfxSurface* surface);
    [[nodiscard]] static bool UnlockMemory(NGfxSurface* surface);
};
