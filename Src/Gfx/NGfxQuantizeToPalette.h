#pragma once

#include <cstdint>

#include "Gfx/NGfxPaletteEntry.h"
#include "Gfx/NGfxPixelFormat.h"

// Chooses up to 256 colours for direct-colour pixels with an octree and
// writes one palette index per pixel into the target rows. The palette needs
// 256 entries (false with fewer); those no colour uses are black.
[[nodiscard]] bool NGfxQuantizeToPalette(const NGfxPixelFormat& targetFormat, uint8_t* target, int64_t targetPitch,
                                         NGfxPaletteEntry* palette, int32_t paletteCount,
                                         const NGfxPixelFormat& sourceFormat, const uint8_t* source,
                                         int64_t sourcePitch, int32_t sourceBytes, int32_t width, int32_t height);
