/*
 * Draws run-coded 16-bit images over a page, each run mixed with what is already there at one of
 * eight strengths. Blend and BlendClip walk the control bytes row by row and hand each opaque run
 * to BlendRun, which picks the formula for its level, and BlendPixels applies it two pixels at a
 * time. The 555 and 565 entry points differ only in the masks they pass down. No index of row
 * starts is used, so reaching a lower row means stepping through every row above it, which
 * SkipRows does.
 */
#include "Gfx/NGfxAlphaBlend.h"

#include <cstring>

#include "Gfx/NGfxRunBlit.h"

namespace {

// The masks that keep each channel's shifted bits out of its neighbour, for a
// pair of pixels in one 32-bit word.
struct Masks {
    uint32_t half;     // after >> 1
    uint32_t quarter;  // after >> 2
    uint32_t eighth;   // after >> 3
};
constexpr uint32_t Pair(uint32_t mask)
{
    return mask | (mask << 16);
}
// A mask keeps the bits a channel still has after the shift. For 555, 0x3DEF is 01111 01111 01111,
// four bits a channel, so the bit that falls out of one channel is cleared from the top of the
// next.
constexpr Masks kMasks555{Pair(0x3DEF), Pair(0x1CE7), Pair(0x0C63)};
constexpr Masks kMasks565{Pair(0x7BEF), Pair(0x39E7), Pair(0x18E3)};

// One level's mix of source s over destination d. The subtractions never
// borrow across channels, as a channel's shifted value is at most the channel.
template <int Level>
inline uint32_t Mix(uint32_t s, uint32_t d, const Masks& m) noexcept
{
    const uint32_t s1 = (s >> 1) & m.half, s2 = (s >> 2) & m.quarter, s3 = (s >> 3) & m.eighth;
    const uint32_t d1 = (d >> 1) & m.half, d2 = (d >> 2) & m.quarter, d3 = (d >> 3) & m.eighth;
    // Each sum is built from halves, quarters and eighths cut to whole numbers, and no channel can
    // exceed its maximum. At level 3 with both 5-bit channels at 31 it is 7 + 3 + 15 + 3 = 28, a
    // little darker than either; levels 1, 6 and 7 subtract and add the same share and give 31
    // back.
    if constexpr (Level == 1)
        return d - d3 + s3;
    else if constexpr (Level == 2)
        return s2 + d1 + d2;
    else if constexpr (Level == 3)
        return s2 + s3 + d1 + d3;
    else if constexpr (Level == 4)
        return s1 + d1;
    else if constexpr (Level == 5)
        return s1 + s3 + d2 + d3;
    else if constexpr (Level == 6)
        return s - s2 + d2;
    else
        return s - s3 + d3;
}

template <int Level>
void BlendPixels(uint8_t* out, const uint8_t* in, int32_t count, const Masks& m) noexcept
{
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) {
        uint32_t s, d;
        // The copies go through memcpy because neither byte pointer is known to be aligned for a
        // 32-bit load.
        std::memcpy(&s, in + i * 2, 4);
        std::memcpy(&d, out + i * 2, 4);
        const uint32_t r = Mix<Level>(s, d, m);
        std::memcpy(out + i * 2, &r, 4);
    }
    // An odd count leaves one pixel, mixed with the upper half of the word at zero.
    if (i < count) {
        uint16_t s, d;
        std::memcpy(&s, in + i * 2, 2);
        std::memcpy(&d, out + i * 2, 2);
        const uint16_t r = uint16_t(Mix<Level>(s, d, m));
        std::memcpy(out + i * 2, &r, 2);
    }
}

// The formula is chosen once per run.
void BlendRun(uint8_t* out, const uint8_t* in, int32_t count, uint8_t level, const Masks& m) noexcept
{
    switch (level) {
    case 1:
        BlendPixels<1>(out, in, count, m);
        break;
    case 2:
        BlendPixels<2>(out, in, count, m);
        break;
    case 3:
        BlendPixels<3>(out, in, count, m);
        break;
    case 4:
        BlendPixels<4>(out, in, count, m);
        break;
    case 5:
        BlendPixels<5>(out, in, count, m);
        break;
    case 6:
        BlendPixels<6>(out, in, count, m);
        break;
    case 7:
        BlendPixels<7>(out, in, count, m);
        break;
    // Level 8 lands here, as does any value outside 1-7, and replaces the destination.
    default:
        NGfxRun::CopyRun(out, in, size_t(count) * 2);
        break;
    }
}

void Blend(const uint8_t* runs, uint8_t* dest, int32_t rows, int32_t destPitch, const Masks& m) noexcept
{
    for (int32_t row = 0; row < rows; ++row) {
        uint8_t* out = dest;
        for (;;) {
            const uint8_t control = *runs++;
            // The row end has the same value as the skip flag, so it must be tested first;
            // otherwise it would pass as a skip of 0 pixels and the walk would run on into the
            // next row.
            if (control == NGfxAlphaRun::kRowEnd)
                break;
            if (control & NGfxAlphaRun::kSkipFlag) {
                out += (control - NGfxAlphaRun::kSkipFlag) * 2;
            } else {
                const uint8_t level = *runs++;
                BlendRun(out, runs, control, level, m);
                runs += control * 2;
                out += control * 2;
            }
        }
        dest += destPitch;
    }
}

void BlendClip(const uint8_t* runs, uint8_t* dest, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
               int32_t destPitch, const Masks& m) noexcept
{
    runs = NGfxAlphaRun::SkipRows(runs, sourceY, 2);
    for (int32_t row = 0; row < height; ++row) {
        int32_t x = -sourceX;  // the output column of the next pixel in the row
        for (;;) {
            const uint8_t control = *runs++;
            if (control == NGfxAlphaRun::kRowEnd)
                break;
            if (control & NGfxAlphaRun::kSkipFlag) {
                x += control - NGfxAlphaRun::kSkipFlag;
            } else {
                const uint8_t level = *runs++;
                const int32_t count = control;
                // Cuts the run to the window. With sourceX 3 and width 4, a run of 10 at the row's
                // start has x = -3, so first is 3 and last is 4 + 3 = 7: four pixels from output
                // column 0. A run wholly left of the window gets first >= last and draws nothing.
                const int32_t first = x < 0 ? -x : 0;
                const int32_t last = x + count > width ? width - x : count;
                if (first < last)
                    BlendRun(dest + size_t(x + first) * 2, runs + size_t(first) * 2, last - first, level, m);
                runs += size_t(count) * 2;
                x += count;
            }
            // The rest of the row lies right of the window but must still be read past, or the
            // next row would start in the middle of this one.
            if (x >= width) {
                runs = NGfxAlphaRun::SkipRow(runs, 2);
                break;
            }
        }
        dest += destPitch;
    }
}

}  // namespace

// Steps over the level byte and pixels of each run without looking at them, since a pixel byte may
// equal 0x80.
const uint8_t* NGfxAlphaRun::SkipRow(const uint8_t* runs, int32_t pixelBytes) noexcept
{
    for (;;) {
        const uint8_t control = *runs++;
        if (control == kRowEnd)
            return runs;
        if (!(control & kSkipFlag))
            runs += 1 + control * pixelBytes;
    }
}

const uint8_t* NGfxAlphaRun::SkipRows(const uint8_t* runs, int32_t rows, int32_t pixelBytes) noexcept
{
    for (int32_t i = 0; i < rows; ++i)
        runs = SkipRow(runs, pixelBytes);
    return runs;
}

void AlphaBlend555(const uint8_t* runs, uint8_t* dest, int32_t rows, int32_t destPitch) noexcept
{
    Blend(runs, dest, rows, destPitch, kMasks555);
}

void AlphaBlend565(const uint8_t* runs, uint8_t* dest, int32_t rows, int32_t destPitch) noexcept
{
    Blend(runs, dest, rows, destPitch, kMasks565);
}

void AlphaBlend555Clip(const uint8_t* runs, uint8_t* dest, int32_t sourceX, int32_t sourceY, int32_t width,
                       int32_t height, int32_t destPitch) noexcept
{
    BlendClip(runs, dest, sourceX, sourceY, width, height, destPitch, kMasks555);
}

void AlphaBlend565Clip(const uint8_t* runs, uint8_t* dest, int32_t sourceX, int32_t sourceY, int32_t width,
                       int32_t height, int32_t destPitch) noexcept
{
    BlendClip(runs, dest, sourceX, sourceY, width, height, destPitch, kMasks565);
}
