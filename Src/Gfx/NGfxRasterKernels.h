#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Pixel loops on raw memory, shared by the software tables and the display's
// unlocked table. Bytes is the pixel size; pixels are little-endian and every
// access goes through memcpy, so no alignment is assumed.
namespace NGfxRasterKernels {

static_assert(std::endian::native == std::endian::little, "pixels are stored as the host's words");

template <int Bytes>
inline uint32_t Load(const uint8_t* pixel) noexcept
{
    if constexpr (Bytes == 3) {
        return uint32_t{pixel[0]} | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16;
    } else {
        uint32_t value = 0;
        std::memcpy(&value, pixel, Bytes);
        return value;
    }
}

template <int Bytes>
inline void Store(uint8_t* pixel, uint32_t value) noexcept
{
    if constexpr (Bytes == 3) {
        pixel[0] = static_cast<uint8_t>(value);
        pixel[1] = static_cast<uint8_t>(value >> 8);
        pixel[2] = static_cast<uint8_t>(value >> 16);
    } else {
        std::memcpy(pixel, &value, Bytes);
    }
}

// The bits of a pixel of this size.
template <int Bytes>
constexpr uint32_t PixelMask() noexcept
{
    return Bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * Bytes)) - 1;
}

// count pixels of the colour from row on. Whole-word stores of the pattern
// for 1-, 2- and 4-byte pixels; short rows of 1- and 2-byte pixels are stored
// pixel by pixel, so they never touch a byte beyond the row.
template <int Bytes>
inline void FillRow(uint8_t* row, int64_t count, uint32_t native, uint32_t pattern) noexcept
{
    if (count <= 0)
        return;
    if constexpr (Bytes == 3) {
        for (int64_t i = 0; i < count; ++i)
            Store<3>(row + 3 * i, native);
    } else if constexpr (Bytes == 4) {
        const uint64_t wide = uint64_t{pattern} << 32 | pattern;
        int64_t i = 0;
        for (; i + 2 <= count; i += 2)
            std::memcpy(row + 4 * i, &wide, 8);
        if (i < count)
            std::memcpy(row + 4 * i, &pattern, 4);
    } else {
        if (count < 8) {
            for (int64_t i = 0; i < count; ++i)
                Store<Bytes>(row + Bytes * i, native);
            return;
        }
        const uint64_t wide = uint64_t{pattern} << 32 | pattern;
        size_t bytes = static_cast<size_t>(count) * Bytes;
        size_t done = 0;
        // 64-byte blocks let the compiler store whole vectors.
        uint64_t block[8];
        for (uint64_t& word : block)
            word = wide;
        for (; done + sizeof block <= bytes; done += sizeof block)
            std::memcpy(row + done, block, sizeof block);
        for (; done + 8 <= bytes; done += 8)
            std::memcpy(row + done, &wide, 8);
        // Whole pixels remain, and the pattern starts on a pixel every 4 bytes.
        if (done + 4 <= bytes) {
            std::memcpy(row + done, &pattern, 4);
            done += 4;
        }
        for (; done < bytes; done += Bytes)
            Store<Bytes>(row + done, native);
    }
}

template <int Bytes>
inline void FillRect(uint8_t* base, ptrdiff_t pitch, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     uint32_t native, uint32_t pattern) noexcept
{
    for (int32_t y = top; y < bottom; ++y)
        FillRow<Bytes>(base + y * pitch + ptrdiff_t{left} * Bytes, int64_t{right} - left, native, pattern);
}

// Rows of width pixels. Overlapping blocks of one surface are walked so
// that no row is read after it was written.
template <int Bytes>
inline void CopyBlock(uint8_t* destination, ptrdiff_t destinationPitch, const uint8_t* source, ptrdiff_t sourcePitch,
                      int32_t width, int32_t height) noexcept
{
    const size_t rowBytes = static_cast<size_t>(width) * Bytes;
    if (destination > source && destination < source + height * sourcePitch) {
        for (int32_t y = height - 1; y >= 0; --y)
            std::memmove(destination + y * destinationPitch, source + y * sourcePitch, rowBytes);
        return;
    }
    for (int32_t y = 0; y < height; ++y)
        std::memmove(destination + y * destinationPitch, source + y * sourcePitch, rowBytes);
}

// Pixel by pixel, leaving out the source pixels that skip() names.
template <int Bytes, class Skip>
inline void CopyKeyed(uint8_t* destination, ptrdiff_t destinationPitch, const uint8_t* source, ptrdiff_t sourcePitch,
                      int32_t width, int32_t height, Skip skip) noexcept
{
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* out = destination + y * destinationPitch;
        const uint8_t* in = source + y * sourcePitch;
        for (int32_t x = 0; x < width; ++x, out += Bytes, in += Bytes) {
            const uint32_t value = Load<Bytes>(in);
            if constexpr (Bytes == 3) {
                if (!skip(value))
                    Store<3>(out, value);
            } else {
                // Without a branch: a keyed pixel stores what was there.
                Store<Bytes>(out, skip(value) ? Load<Bytes>(out) : value);
            }
        }
    }
}

template <int Bytes>
inline void StretchBlit(uint8_t* destination, int32_t destinationWidth, int32_t destinationHeight,
                        ptrdiff_t destinationPitch, const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight,
                        ptrdiff_t sourcePitch) noexcept
{
    if (destinationWidth <= 0 || destinationHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    // 16.16 steps in 64 bits: a step of a wide source does not overflow.
    const uint64_t stepX =
        (uint64_t{static_cast<uint32_t>(sourceWidth)} << 16) / static_cast<uint32_t>(destinationWidth);
    const uint64_t stepY =
        (uint64_t{static_cast<uint32_t>(sourceHeight)} << 16) / static_cast<uint32_t>(destinationHeight);
    uint64_t accumulatorY = 0;
    const uint8_t* sourceRow = source;
    for (int32_t y = 0; y < destinationHeight; ++y) {
        uint8_t* out = destination + y * destinationPitch;
        uint64_t accumulatorX = 0;
        for (int32_t x = 0; x < destinationWidth; ++x) {
            std::memcpy(out + ptrdiff_t{x} * Bytes, sourceRow + static_cast<ptrdiff_t>(accumulatorX >> 16) * Bytes,
                        Bytes);
            accumulatorX += stepX;
        }
        accumulatorY += stepY;
        sourceRow = source + sourcePitch * static_cast<ptrdiff_t>(accumulatorY >> 16);
    }
}

}  // namespace NGfxRasterKernels
