/*
 * Measures, validates and edits run data row by row, following the control bytes because a row's
 * length shows only by walking it. Check and FixOldRowEnds test for the data's end as they go; the
 * other walks trust the control bytes and would run past the buffer on malformed data.
 */
#include "Gfx/NGfxRunData.h"

#include <algorithm>
#include <cstring>

namespace {

struct Totals {
    uint64_t controlBytes = 0;  // control and level bytes
    uint64_t opaquePixels = 0;
};

Totals Count(const uint8_t* data, int32_t rows, int32_t pixelBytes, int32_t levelBytes) noexcept
{
    Totals totals;
    for (int32_t row = 0; row < rows; ++row) {
        for (;;) {
            const uint8_t control = *data++;
            ++totals.controlBytes;
            if (control == NGfxRun::kRowEnd)
                break;
            if (control & NGfxRun::kSkipFlag)
                continue;
            totals.controlBytes += uint64_t(levelBytes);
            totals.opaquePixels += control;
            data += levelBytes + size_t(control) * size_t(pixelBytes);
        }
    }
    return totals;
}

}  // namespace

// With 2-byte pixels and no levels, the row 03 + 6 pixel bytes, 82, 80 has 3 control bytes and 3
// opaque pixels: 9 bytes now, 3 + 3 * 4 = 15 with 4-byte pixels.
uint64_t NGfxRun::SizeWith(const uint8_t* data, int32_t rows, int32_t pixelBytes, int32_t levelBytes,
                           int32_t targetBytes) noexcept
{
    const Totals totals = Count(data, rows, pixelBytes, levelBytes);
    return totals.controlBytes + totals.opaquePixels * uint64_t(targetBytes);
}

bool NGfxRun::Check(std::span<const uint8_t> data, int32_t width, int32_t rows, int32_t pixelBytes) noexcept
{
    size_t at = 0;
    for (int32_t row = 0; row < rows; ++row) {
        int64_t x = 0;
        for (;;) {
            if (at >= data.size())
                return false;
            const uint8_t control = data[at++];
            if (control == kRowEnd)
                break;
            if (control & kSkipFlag) {
                x += control - kSkipFlag;
                continue;
            }
            const size_t bytes = size_t(control) * size_t(pixelBytes);
            // Comparing with the bytes left cannot wrap, as at never exceeds the size. At width 4
            // a skip of 2 and a run of 2 pass (2 + 2 = 4), while a skip of 3 and a run of 2 fail.
            if (bytes > data.size() - at || (control != 0 && x + control > width))
                return false;
            at += bytes;
            x += control;
        }
    }
    return at == data.size();
}

bool NGfxRun::FixOldRowEnds(std::span<uint8_t> data, int32_t rows, int32_t pixelBytes) noexcept
{
    size_t at = 0;
    for (int32_t row = 0; row < rows; ++row) {
        for (;;) {
            if (at >= data.size())
                return false;
            const uint8_t control = data[at++];
            if (control == 0x00) {
                data[at - 1] = kRowEnd;
                break;
            }
            if (!(control & kSkipFlag)) {
                const size_t bytes = size_t(control) * size_t(pixelBytes);
                if (bytes > data.size() - at)
                    return false;
                at += bytes;
            }
        }
    }
    // Neither the width nor bytes after the last row are examined here; Check covers both.
    return true;
}

bool NGfxRun::TransparentInRow(const uint8_t* row, int32_t x, int32_t pixelBytes, int32_t levelBytes) noexcept
{
    for (int32_t column = 0;;) {
        const uint8_t control = *row++;
        if (control == kRowEnd)
            return true;
        const int32_t count = control & 0x7F;
        // For 02 + 2 pixels, 83, 80: x = 1 falls in the run (1 < 2), x = 3 in the skip (3 < 5),
        // and x = 5 reaches the row end.
        if (x < column + count)
            return (control & kSkipFlag) != 0;
        column += count;
        if (!(control & kSkipFlag))
            row += levelBytes + count * pixelBytes;
    }
}

void NGfxRun::SwapPixelBytes(uint8_t* data, int32_t rows, int32_t pixelBytes, int32_t levelBytes) noexcept
{
    if (pixelBytes < 2)
        return;
    ForEachOpaqueRun(data, rows, pixelBytes, levelBytes, [pixelBytes](uint8_t* pixels, int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            std::reverse(pixels + i * pixelBytes, pixels + (i + 1) * pixelBytes);
    });
}

void NGfxRun::Convert565To555(uint8_t* data, int32_t rows, int32_t levelBytes) noexcept
{
    ForEachOpaqueRun(data, rows, 2, levelBytes, [](uint8_t* pixels, int32_t count) {
        int32_t i = 0;
        // Taking one pixel alone leaves an even count, so the 4-byte reads below stay inside the
        // run.
        if (count & 1) {
            uint16_t v;
            std::memcpy(&v, pixels, 2);
            v = uint16_t(((v >> 1) & 0x7FE0) | (v & 0x1F));
            std::memcpy(pixels, &v, 2);
            i = 1;
        }
        for (; i < count; i += 2) {
            uint32_t v;
            std::memcpy(&v, pixels + i * 2, 4);
            // The shift carries the upper pixel's lowest bit into bit 15 of the lower one; the
            // mask clears it, so the two pixels do not mix.
            v = ((v >> 1) & 0x7FE07FE0u) | (v & 0x001F001Fu);
            std::memcpy(pixels + i * 2, &v, 4);
        }
    });
}
