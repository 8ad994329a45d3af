#pragma once

#include <cstdint>

#include "Gfx/NGfxRasterOps.h"

// The unlocked tables of display surfaces: fills and blits work on the
// surface's memory without a lock and mark it for presentation; GetPixel
// answers 0, PutPixel, HLine and VLine draw nothing and StretchBlit is
// absent. Lock and Unlock count the process-wide display locks.
struct NGfxDX6Raster {
    // Null for a depth other than 8, 16, 24 or 32 bits.
    static const NGfxRasterOps* ForDepth(uint32_t bitsPerPixel) noexcept;
};
