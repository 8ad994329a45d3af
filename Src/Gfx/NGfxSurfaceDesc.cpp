/*
 * Builds a description whose flags match the values given; caps is flagged as set although it
 * stays 0 until the caller fills it.
 */
#include "Gfx/NGfxSurfaceDesc.h"

NGfxSurfaceDesc::NGfxSurfaceDesc(uint32_t newWidth, uint32_t newHeight, uint32_t formatId, ptrdiff_t newPitch,
                                 uint8_t* newMemory) noexcept
    : flags(kCaps | kHeight | kWidth | kPixelFormat), width(newWidth), height(newHeight), pitch(newPitch),
      memory(newMemory), pixelFormatId(formatId)
{
    if (newPitch != 0)
        flags |= kPitch;
    if (newMemory)
        flags |= kMemory;
}
