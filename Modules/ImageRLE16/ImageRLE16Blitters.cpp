// The sprite blitter module: run-length sprites into 16-bit pages, plain,
// mirrored, at half size and as a sheared shadow. It keeps no state but its
// table, allocates nothing and trusts its arguments: the program clips and
// checks the run data when it loads it.

#include <array>
#include <cstddef>
#include <cstring>

#include "ImageRLE16Abi.h"

#define RLE16_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace ImageRLE16Abi;

constexpr uint8_t kRowEnd = 0x80;
constexpr uint8_t kSkipFlag = 0x80;
constexpr int32_t kUnbounded = 0x7FFFFFFF;

constexpr std::array<uint32_t, kTableSize> MakeTable()
{
    std::array<uint32_t, kTableSize> table{};
    for (int32_t i = 0; i < kTableSize; ++i)
        table[size_t(i)] = uint32_t(i % kEffects) | ((i / kEffects) % 2 ? kEntry565 : 0);
    return table;
}

constexpr std::array<uint32_t, kTableSize> kTable = MakeTable();

const uint8_t* SkipRow(const uint8_t* runs) noexcept
{
    for (;;) {
        const uint8_t control = *runs++;
        if (control == kRowEnd)
            return runs;
        if (!(control & kSkipFlag))
            runs += size_t(control) * 2;
    }
}

// A run copied in fixed-size pieces the compiler turns into moves: a call to
// the library's copy for every run costs more than the copy itself.
void CopyRun(uint16_t* out, const uint8_t* in, size_t bytes) noexcept
{
    auto* to = reinterpret_cast<uint8_t*>(out);
    for (; bytes >= 16; bytes -= 16, to += 16, in += 16)
        std::memcpy(to, in, 16);
    if (bytes >= 8) {
        std::memcpy(to, in, 8);
        to += 8, in += 8, bytes -= 8;
    }
    if (bytes >= 4) {
        std::memcpy(to, in, 4);
        to += 4, in += 4, bytes -= 4;
    }
    if (bytes)
        std::memcpy(to, in, 2);
}

uint16_t LoadPixel(const uint8_t* p) noexcept
{
    return uint16_t(p[0] | (p[1] << 8));
}

struct Copy {
    static void Put(uint16_t* out, uint16_t pixel, uint16_t) noexcept { *out = pixel; }
};

// The page is halved under the sprite, whatever the sprite's colour.
struct Shadow {
    static void Put(uint16_t* out, uint16_t, uint16_t mask) noexcept { *out = uint16_t((*out >> 1) & mask); }
};

// The general walk. Row i of the destination shows source row i x step x
// scale; source pixel s (every second one at half size) is column
// p = s / scale - skip + shift, drawn when 0 <= p < width at dest + p, or at
// dest - 1 - p when mirrored. A sheared row lies one pixel right of the row
// above.
template <bool Mirror, int Scale, bool Shear, bool Clip, class Op>
void Walk(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, int32_t skip, int32_t width, uint16_t mask,
          int32_t rowStep) noexcept
{
    const int32_t sourceRows = Scale * (Shear ? rowStep : 1);
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t shift = Shear ? (Mirror ? rows - 1 - row : row) : 0;
        int32_t s = 0;
        for (;;) {
            const uint8_t control = *runs++;
            if (control == kRowEnd)
                break;
            if (control & kSkipFlag) {
                s += control - kSkipFlag;
                continue;
            }
            for (int32_t k = 0; k < control; ++k, ++s, runs += 2) {
                if (Scale == 2 && (s & 1))
                    continue;
                const int32_t p = s / Scale - skip + shift;
                if (Clip && (p < 0 || p >= width))
                    continue;
                Op::Put(Mirror ? dest - 1 - p : dest + p, LoadPixel(runs), mask);
            }
        }
        if (row + 1 < rows)
            for (int32_t i = 1; i < sourceRows; ++i)
                runs = SkipRow(runs);
        dest = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(dest) + pitch);
    }
}

// The plain copy, the common case: one copy per opaque run.
void PlainRows(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch) noexcept
{
    for (int32_t row = 0; row < rows; ++row) {
        uint16_t* out = dest;
        for (;;) {
            const uint8_t control = *runs++;
            if (control == kRowEnd)
                break;
            if (control & kSkipFlag) {
                out += control - kSkipFlag;
            } else {
                CopyRun(out, runs, size_t(control) * 2);
                runs += size_t(control) * 2;
                out += control;
            }
        }
        dest = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(dest) + pitch);
    }
}

// The plain copy of columns [skip, skip + width) of each row.
void PlainClipRows(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, int32_t skip,
                   int32_t width) noexcept
{
    for (int32_t row = 0; row < rows; ++row) {
        int32_t x = -skip;
        for (;;) {
            const uint8_t control = *runs++;
            if (control == kRowEnd)
                break;
            if (control & kSkipFlag) {
                x += control - kSkipFlag;
                continue;
            }
            const int32_t first = x < 0 ? -x : 0;
            const int32_t last = x + control > width ? width - x : control;
            if (first < last)
                CopyRun(dest + x + first, runs + size_t(first) * 2, size_t(last - first) * 2);
            runs += size_t(control) * 2;
            x += control;
        }
        dest = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(dest) + pitch);
    }
}

uint16_t MaskOf(uint32_t entry) noexcept
{
    return (entry & kEntry565) ? 0x7BEF : 0x3DEF;
}
bool IsShadow(uint32_t entry) noexcept
{
    return (entry & 0xFF) == kEffectShadow;
}

template <bool Mirror, int Scale, bool Shear, bool Clip>
void Dispatch(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, int32_t skip, int32_t width,
              uint32_t entry, int32_t rowStep) noexcept
{
    if (IsShadow(entry))
        Walk<Mirror, Scale, Shear, Clip, Shadow>(runs, dest, rows, pitch, skip, width, MaskOf(entry), rowStep);
    else
        Walk<Mirror, Scale, Shear, Clip, Copy>(runs, dest, rows, pitch, skip, width, 0, rowStep);
}

}  // namespace

RLE16_EXPORT const uint32_t* GetBlittersTable()
{
    return kTable.data();
}

RLE16_EXPORT void DecodeByteBlit16(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, uint32_t entry)
{
    if (IsShadow(entry))
        Walk<false, 1, false, false, Shadow>(runs, dest, rows, pitch, 0, kUnbounded, MaskOf(entry), 1);
    else
        PlainRows(runs, dest, rows, pitch);
}

RLE16_EXPORT void DecodeByteBlitClip16(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, int32_t skip,
                                       int32_t width, uint32_t entry)
{
    if (IsShadow(entry))
        Walk<false, 1, false, true, Shadow>(runs, dest, rows, pitch, skip, width, MaskOf(entry), 1);
    else
        PlainClipRows(runs, dest, rows, pitch, skip, width);
}

#define RLE16_BLIT(Name, Mirror, Scale)                                                                         \
    RLE16_EXPORT void Name(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, uint32_t entry)     \
    {                                                                                                           \
        Dispatch<Mirror, Scale, false, false>(runs, dest, rows, pitch, 0, kUnbounded, entry, 1);                \
    }
#define RLE16_BLIT_CLIP(Name, Mirror, Scale)                                                                    \
    RLE16_EXPORT void Name(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, int32_t skip,      \
                           int32_t width, uint32_t entry)                                                       \
    {                                                                                                           \
        Dispatch<Mirror, Scale, false, true>(runs, dest, rows, pitch, skip, width, entry, 1);                   \
    }
#define RLE16_SHEAR(Name, Mirror, Scale)                                                                        \
    RLE16_EXPORT void Name(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, uint32_t entry,     \
                           int32_t rowStep, int32_t)                                                            \
    {                                                                                                           \
        Dispatch<Mirror, Scale, true, false>(runs, dest, rows, pitch, 0, kUnbounded, entry, rowStep);           \
    }
#define RLE16_SHEAR_CLIP(Name, Mirror, Scale)                                                                   \
    RLE16_EXPORT void Name(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t pitch, int32_t skip,      \
                           int32_t width, uint32_t entry, int32_t rowStep, int32_t)                             \
    {                                                                                                           \
        Dispatch<Mirror, Scale, true, true>(runs, dest, rows, pitch, skip, width, entry, rowStep);              \
    }

// The scale argument of the shear kinds is implied by the entry point's name.
RLE16_BLIT(DecodeByteBlitScale16, false, 2)
RLE16_BLIT(DecodeByteBlitFlip16, true, 1)
RLE16_BLIT(DecodeByteBlitScaleFlip16, true, 2)
RLE16_BLIT_CLIP(DecodeByteBlitClipScale16, false, 2)
RLE16_BLIT_CLIP(DecodeByteBlitClipFlip16, true, 1)
RLE16_BLIT_CLIP(DecodeByteBlitClipScaleFlip16, true, 2)
RLE16_SHEAR(DecodeByteShearBlit16, false, 1)
RLE16_SHEAR(DecodeByteShearBlitScale16, false, 2)
RLE16_SHEAR(DecodeByteShearBlitFlip16, true, 1)
RLE16_SHEAR(DecodeByteShearBlitScaleFlip16, true, 2)
RLE16_SHEAR_CLIP(DecodeByteShearBlitClip16, false, 1)
RLE16_SHEAR_CLIP(DecodeByteShearBlitClipScale16, false, 2)
RLE16_SHEAR_CLIP(DecodeByteShearBlitClipFlip16, true, 1)
RLE16_SHEAR_CLIP(DecodeByteShearBlitClipScaleFlip16, true, 2)
