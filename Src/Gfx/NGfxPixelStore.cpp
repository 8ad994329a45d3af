/*
 * Computes row pitches and allocates zeroed pixel memory, checking sizes before they are
 * multiplied or used.
 */
#include "Gfx/NGfxPixelStore.h"

#include <new>

namespace {

constexpr uint64_t kMaxSide = INT32_MAX;
constexpr uint64_t kMaxBytes = PTRDIFF_MAX;

}  // namespace

ptrdiff_t NGfxPixelStore::PaddedPitch(uint64_t width, uint32_t bitsPerPixel) noexcept
{
    if (width > kMaxSide)
        return 0;
    // Rounds up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 151 / 32 = 4 words, or
    // 16 bytes.
    return static_cast<ptrdiff_t>((width * bitsPerPixel + 31) / 32 * 4);
}

bool NGfxPixelStore::Fits(uint64_t width, uint64_t height, uint32_t bitsPerPixel, ptrdiff_t pitch) noexcept
{
    if (width > kMaxSide || height > kMaxSide || pitch < 0)
        return false;
    return static_cast<uint64_t>(pitch) >= (width * bitsPerPixel + 7) / 8;
}

bool NGfxPixelStore::Allocate(uint64_t height, ptrdiff_t pitch)
{
    m_bytes.reset();
    if (pitch < 0)
        return false;
    const uint64_t rowBytes = static_cast<uint64_t>(pitch);
    // Dividing first finds an oversized product without computing it, as the product itself could
    // wrap.
    if (height != 0 && rowBytes > kMaxBytes / height)
        return false;
    const uint64_t bytes = height * rowBytes;
    // Zero rows or a zero pitch succeed without memory, and Get returns null.
    if (bytes == 0)
        return true;
    m_bytes.reset(new (std::nothrow) uint8_t[bytes]());
    return m_bytes != nullptr;
}
