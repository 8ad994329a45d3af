#pragma once

#include <cstdint>
#include <span>

#include "Gfx/NGfxRunBlit.h"

// Walks and checks of run data, shared by the transparency-run and alpha-run
// images. An opaque run may carry levelBytes (0 or 1) before its pixels.
// Everything here but the checks trusts the data: the readers check it once.
namespace NGfxRun {

// Calls run(pixels, count) for every opaque run of rows rows.
template <class F>
void ForEachOpaqueRun(uint8_t* data, int32_t rows, int32_t pixelBytes, int32_t levelBytes, F&& run)
{
    for (int32_t row = 0; row < rows; ++row) {
        for (;;) {
            const uint8_t control = *data++;
            if (control == kRowEnd)
                break;
            if (control & kSkipFlag)
                continue;
            data += levelBytes;
            run(data, int32_t(control));
            data += size_t(control) * size_t(pixelBytes);
        }
    }
}

// Copies run data into out (which may be data itself when the pixel sizes
// are equal): control and level bytes as they are, each opaque run through
// convert(out pixels, in pixels, count).
template <class F>
void Rewrite(const uint8_t* data, uint8_t* out, int32_t rows, int32_t sourceBytes, int32_t targetBytes,
             int32_t levelBytes, F&& convert)
{
    for (int32_t row = 0; row < rows; ++row) {
        for (;;) {
            const uint8_t control = *data++;
            *out++ = control;
            if (control == kRowEnd)
                break;
            if (control & kSkipFlag)
                continue;
            for (int32_t i = 0; i < levelBytes; ++i)
                *out++ = *data++;
            convert(out, data, int32_t(control));
            data += size_t(control) * size_t(sourceBytes);
            out += size_t(control) * size_t(targetBytes);
        }
    }
}

// The size of the data with pixels of targetBytes.
uint64_t SizeWith(const uint8_t* data, int32_t rows, int32_t pixelBytes, int32_t levelBytes,
                  int32_t targetBytes) noexcept;

// True when data is exactly rows rows, each ending in 0x80, with every opaque
// run inside the data and left of width; skips may run past it.
[[nodiscard]] bool Check(std::span<const uint8_t> data, int32_t width, int32_t rows, int32_t pixelBytes) noexcept;

// The oldest files end rows with 0x00: rewrites each row's end to 0x80.
// False when the data ends before rows rows.
[[nodiscard]] bool FixOldRowEnds(std::span<uint8_t> data, int32_t rows, int32_t pixelBytes) noexcept;

// Whether column x is transparent in the row whose runs start at row: in a
// skip, or past the row's end.
bool TransparentInRow(const uint8_t* row, int32_t x, int32_t pixelBytes, int32_t levelBytes) noexcept;

// Reverses the bytes inside every opaque pixel.
void SwapPixelBytes(uint8_t* data, int32_t rows, int32_t pixelBytes, int32_t levelBytes) noexcept;

// 565 to 555 in place: red and green move down a bit, the lowest green bit
// is lost; the first odd pixel of a run alone, then pairs as 32-bit words.
void Convert565To555(uint8_t* data, int32_t rows, int32_t levelBytes) noexcept;

}  // namespace NGfxRun
