/*
 * Builds values from single bytes, lowest first, so neither the host's byte order nor the
 * pointer's alignment matters. The wider signed forms and the float forms reuse the unsigned ones
 * and only reinterpret the bits. Nothing checks bounds: p must have as many bytes as the type is
 * wide.
 */
#pragma once

#include <bit>
#include <cstdint>

// Little-endian loads and stores at unaligned addresses: every file and wire
// record goes through these, field by field.
namespace PlatLittleEndian {

inline uint8_t LoadU8(const uint8_t* p) noexcept
{
    return p[0];
}
inline uint16_t LoadU16(const uint8_t* p) noexcept
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t LoadU32(const uint8_t* p) noexcept
{
    // Each byte is widened to unsigned first; as an int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t LoadU64(const uint8_t* p) noexcept
{
    return uint64_t(LoadU32(p)) | (uint64_t(LoadU32(p + 4)) << 32);
}
inline int8_t LoadI8(const uint8_t* p) noexcept
{
    return static_cast<int8_t>(p[0]);
}
inline int16_t LoadI16(const uint8_t* p) noexcept
{
    // Bytes FE FF load as 0xFFFE, which reads as -2.
    return static_cast<int16_t>(LoadU16(p));
}
inline int32_t LoadI32(const uint8_t* p) noexcept
{
    return static_cast<int32_t>(LoadU32(p));
}
inline float LoadF32(const uint8_t* p) noexcept
{
    // Keeps the exact bits, with no numeric conversion: 0x3F800000 becomes 1.0f.
    return std::bit_cast<float>(LoadU32(p));
}

inline void StoreU8(uint8_t* p, uint8_t v) noexcept
{
    p[0] = v;
}
inline void StoreU16(uint8_t* p, uint16_t v) noexcept
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreU32(uint8_t* p, uint32_t v) noexcept
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void StoreU64(uint8_t* p, uint64_t v) noexcept
{
    StoreU32(p, static_cast<uint32_t>(v));
    StoreU32(p + 4, static_cast<uint32_t>(v >> 32));
}
inline void StoreI8(uint8_t* p, int8_t v) noexcept
{
    p[0] = static_cast<uint8_t>(v);
}
inline void StoreI16(uint8_t* p, int16_t v) noexcept
{
    StoreU16(p, static_cast<uint16_t>(v));
}
inline void StoreI32(uint8_t* p, int32_t v) noexcept
{
    StoreU32(p, static_cast<uint32_t>(v));
}
inline void StoreF32(uint8_t* p, float v) noexcept
{
    StoreU32(p, std::bit_cast<uint32_t>(v));
}

}  // namespace PlatLittleEndian
