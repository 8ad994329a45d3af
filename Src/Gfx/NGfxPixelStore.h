#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Pixel memory that a surface allocates for itself: rows padded to 4 bytes
// unless a pitch is given, zeroed, sized in 64 bits so that no size wraps.
class NGfxPixelStore {
public:
    // The pitch of a row of width pixels, padded to 4 bytes; 0 when it does
    // not fit.
    static ptrdiff_t PaddedPitch(uint64_t width, uint32_t bitsPerPixel) noexcept;
    // Whether a width and height may be drawn with 32-bit coordinates and a
    // row of width pixels fits the pitch.
    static bool Fits(uint64_t width, uint64_t height, uint32_t bitsPerPixel, ptrdiff_t pitch) noexcept;

    // height rows of pitch bytes; false when the size does not fit memory.
    [[nodiscard]] bool Allocate(uint64_t height, ptrdiff_t pitch);
    uint8_t* Get() const noexcept { return m_bytes.get(); }

private:
    std::unique_ptr<uint8_t[]> m_bytes;
};
