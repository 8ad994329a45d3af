#pragma once

#include <cstdint>
#include <cstring>

// Span blitters for transparency runs. Each row is a sequence of control
// bytes: 0x00-0x7F n opaque pixels follow (n times the pixel size), 0x81-0xFF
// skip byte - 0x80 pixels, 0x80 ends the row. The data is checked once when it
// is loaded or made, so these walk it without bounds checks.
namespace NGfxRun {

inline constexpr uint8_t kRowEnd = 0x80;
inline constexpr uint8_t kSkipFlag = 0x80;
inline constexpr int32_t kMaxRun = 127;

// Copies a run's bytes in fixed-size pieces the compiler inlines: a call to
// the library's copy for every short run costs more than the copy.
inline void CopyRun(uint8_t* out, const uint8_t* in, size_t bytes) noexcept
{
    for (; bytes >= 16; bytes -= 16, out += 16, in += 16)
        std::memcpy(out, in, 16);
    if (bytes >= 8) {
        std::memcpy(out, in, 8);
        out += 8, in += 8, bytes -= 8;
    }
    if (bytes >= 4) {
        std::memcpy(out, in, 4);
        out += 4, in += 4, bytes -= 4;
    }
    if (bytes >= 2) {
        std::memcpy(out, in, 2);
        out += 2, in += 2, bytes -= 2;
    }
    if (bytes)
        *out = *in;
}

// The first control byte after the row that starts at runs.
template <int PixelBytes>
const uint8_t* SkipRow(const uint8_t* runs) noexcept
{
    for (;;) {
        const uint8_t control = *runs++;
        if (control == kRowEnd)
            return runs;
        if (!(control & kSkipFlag))
            runs += control * PixelBytes;
    }
}

template <int PixelBytes>
const uint8_t* SkipRows(const uint8_t* runs, int32_t rows) noexcept
{
    for (int32_t i = 0; i < rows; ++i)
        runs = SkipRow<PixelBytes>(runs);
    return runs;
}

}  // namespace NGfxRun

// Draws rows of run data with dest at the image's top-left pixel.
template <int PixelBytes>
void RleBlit(const uint8_t* runs, uint8_t* dest, int32_t rows, int32_t destPitch) noexcept
{
    for (int32_t row = 0; row < rows; ++row) {
        uint8_t* out = dest;
        for (;;) {
            const uint8_t control = *runs++;
            if (control == NGfxRun::kRowEnd)
                break;
            if (control & NGfxRun::kSkipFlag) {
                out += (control - NGfxRun::kSkipFlag) * PixelBytes;
            } else {
                const size_t bytes = size_t(control) * PixelBytes;
                NGfxRun::CopyRun(out, runs, bytes);
                runs += bytes;
                out += bytes;
            }
        }
        dest += destPitch;
    }
}

// Draws the window of width x height pixels at (sourceX, sourceY) of the run
// data, with dest at the window's first pixel.
template <int PixelBytes>
void RleBlitClip(const uint8_t* runs, uint8_t* dest, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
                 int32_t destPitch) noexcept
{
    runs = NGfxRun::SkipRows<PixelBytes>(runs, sourceY);
    for (int32_t row = 0; row < height; ++row) {
        uint8_t* out = dest;
        int32_t x = -sourceX;  // the output column of the next pixel in the row
        for (;;) {
            const uint8_t control = *runs++;
            if (control == NGfxRun::kRowEnd)
                break;
            if (control & NGfxRun::kSkipFlag) {
                x += control - NGfxRun::kSkipFlag;
            } else {
                const int32_t count = control;
                const int32_t first = x < 0 ? -x : 0;
                const int32_t last = x + count > width ? width - x : count;
                if (first < last)
                    NGfxRun::CopyRun(out + size_t(x + first) * PixelBytes, runs + size_t(first) * PixelBytes,
                                     size_t(last - first) * PixelBytes);
                runs += size_t(count) * PixelBytes;
                x += count;
            }
            if (x >= width) {
                runs = NGfxRun::SkipRow<PixelBytes>(runs);
                break;
            }
        }
        dest += destPitch;
    }
}

// The members by pixel size, under their own names.
inline constexpr auto RleBlit8 = RleBlit<1>;
inline constexpr auto RleBlit16 = RleBlit<2>;
inline constexpr auto RleBlit24 = RleBlit<3>;
inline constexpr auto RleBlit32 = RleBlit<4>;
inline constexpr auto RleBlit8Clip = RleBlitClip<1>;
inline constexpr auto RleBlit16Clip = RleBlitClip<2>;
inline constexpr auto RleBlit24Clip = RleBlitClip<3>;
inline constexpr auto RleBlit32Clip = RleBlitClip<4>;
