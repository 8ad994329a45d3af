#pragma once

#include <cstdint>

// Blenders for alpha run data into 16-bit pages. Each row is a sequence of
// control bytes: 0x01-0x7F an opaque run of n pixels (a level byte 1-8 in
// eighths of full strength, then n 16-bit pixels), 0x81-0xFF skip byte - 0x80
// pixels, 0x80 ends the row. Arguments as the span blitters: the unclipped
// forms draw every row with dest at the image's top-left pixel, the clipped
// forms the window at (sourceX, sourceY) with dest at its first pixel.
void AlphaBlend555(const uint8_t* runs, uint8_t* dest, int32_t rows, int32_t destPitch) noexcept;
void AlphaBlend565(const uint8_t* runs, uint8_t* dest, int32_t rows, int32_t destPitch) noexcept;
void AlphaBlend555Clip(const uint8_t* runs, uint8_t* dest, int32_t sourceX, int32_t sourceY, int32_t width,
                       int32_t height, int32_t destPitch) noexcept;
void AlphaBlend565Clip(const uint8_t* runs, uint8_t* dest, int32_t sourceX, int32_t sourceY, int32_t width,
                       int32_t height, int32_t destPitch) noexcept;

namespace NGfxAlphaRun {

inline constexpr uint8_t kRowEnd = 0x80;
inline constexpr uint8_t kSkipFlag = 0x80;
inline constexpr uint8_t kFullLevel = 8;

// The level of an alpha value: 0 only for alpha 0, 8 from 225 on.
constexpr uint8_t LevelOf(uint8_t alpha) noexcept
{
    return uint8_t((alpha + 31) >> 5);
}

// The first control byte after the row that starts at runs.
const uint8_t* SkipRow(const uint8_t* runs, int32_t pixelBytes) noexcept;
const uint8_t* SkipRows(const uint8_t* runs, int32_t rows, int32_t pixelBytes) noexcept;

}  // namespace NGfxAlphaRun
