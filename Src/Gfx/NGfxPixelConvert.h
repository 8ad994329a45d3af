#pragma once

#include <cstdint>

#include "Gfx/NGfxPaletteEntry.h"
#include "Gfx/NGfxPixelFormat.h"

// Pixel conversions between formats. Pixels are little-endian values of 1 to
// 4 bytes; a 3-byte target pixel is written blue, green, red when the
// target's red shift is not 0, else red, green, blue.

// A pixel value of bytes 1 to 4 bytes, low byte first.
uint32_t NGfxLoadPixel(const uint8_t* p, int32_t bytes) noexcept;
void NGfxStorePixel(uint8_t* p, int32_t bytes, uint32_t value) noexcept;

// One channel widened to 8 bits: ((value >> shift) & maximum) << loss.
uint32_t NGfxWidenChannel(uint32_t value, uint32_t maximum, int32_t shift, int32_t loss) noexcept;
// An 8-bit channel placed in a pixel: ((e8 >> loss) & maximum) << shift.
uint32_t NGfxPlaceChannel(uint32_t e8, uint32_t maximum, int32_t shift, int32_t loss) noexcept;

// For each of the 256 source entries, the nearest target entry by the sum of
// the channel differences; the first index wins a tie.
void NGfxMatchPalette(const NGfxPaletteEntry* source, const NGfxPaletteEntry* target, uint8_t* map) noexcept;

// Translates 8-bit indices through a table of 256 native values.
void NGfxMapIndexedPixels(const uint32_t* table, uint8_t* target, int64_t targetPitch, int32_t targetBytes,
                          const uint8_t* source, int64_t sourcePitch, int32_t width, int32_t height) noexcept;

// Converts every pixel channel by channel; a channel the source lacks is 0. The
// target may be the source when both have the same pixel size.
void NGfxConvertPixels(const NGfxPixelFormat& targetFormat, uint8_t* target, int64_t targetPitch, int32_t width,
                       int32_t height, const uint8_t* source, int64_t sourcePitch, const NGfxPixelFormat& sourceFormat,
                       int32_t sourceBytes, int32_t targetBytes) noexcept;

// The palette's first count entries, and black past them, as 256 entries.
void NGfxPadPalette(const NGfxPaletteEntry* palette, uint32_t count, NGfxPaletteEntry* out) noexcept;
// The native values in format of 256 padded palette entries.
void NGfxNativePalette(const NGfxPaletteEntry* palette, const NGfxPixelFormat& format, uint32_t* table) noexcept;
