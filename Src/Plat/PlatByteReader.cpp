/*
 * Decodes little-endian fields from a byte span. Each read asks Claim for its bytes, and Claim
 * alone checks the bounds, advances the position and, on a short read, sets the failure flag. The
 * flag is never cleared, so after one failure later reads yield zeros or empty results and Seek
 * refuses too.
 */
#include "Plat/PlatByteReader.h"

#include <cstring>

#include "Plat/PlatLittleEndian.h"

namespace LE = PlatLittleEndian;

const uint8_t* PlatByteReader::Claim(size_t size) noexcept
{
    // The size is compared with what remains, not added to the position, so a huge size cannot
    // wrap around. The position never passes the end, which keeps Remaining() from wrapping as
    // well.
    if (m_failed || size > Remaining()) {
        m_failed = true;
        return nullptr;
    }
    const uint8_t* p = m_bytes.data() + m_pos;
    m_pos += size;
    return p;
}

uint8_t PlatByteReader::U8() noexcept
{
    const uint8_t* p = Claim(1);
    return p ? LE::LoadU8(p) : 0;
}

uint16_t PlatByteReader::U16() noexcept
{
    const uint8_t* p = Claim(2);
    return p ? LE::LoadU16(p) : 0;
}

uint32_t PlatByteReader::U32() noexcept
{
    const uint8_t* p = Claim(4);
    return p ? LE::LoadU32(p) : 0;
}

uint64_t PlatByteReader::U64() noexcept
{
    const uint8_t* p = Claim(8);
    return p ? LE::LoadU64(p) : 0;
}

int8_t PlatByteReader::I8() noexcept
{
    return static_cast<int8_t>(U8());
}
int16_t PlatByteReader::I16() noexcept
{
    return static_cast<int16_t>(U16());
}
int32_t PlatByteReader::I32() noexcept
{
    return static_cast<int32_t>(U32());
}

float PlatByteReader::F32() noexcept
{
    const uint8_t* p = Claim(4);
    return p ? LE::LoadF32(p) : 0.0f;
}

bool PlatByteReader::Bytes(void* out, size_t size) noexcept
{
    const uint8_t* p = Claim(size);
    if (!p) {
        if (size)
            std::memset(out, 0, size);
        return false;
    }
    if (size)
        std::memcpy(out, p, size);
    return true;
}

std::span<const uint8_t> PlatByteReader::Take(size_t size) noexcept
{
    const uint8_t* p = Claim(size);
    return p ? std::span<const uint8_t>(p, size) : std::span<const uint8_t>();
}

bool PlatByteReader::Skip(size_t size) noexcept
{
    return Claim(size) != nullptr;
}

std::string PlatByteReader::Name(size_t fieldSize)
{
    const uint8_t* p = Claim(fieldSize);
    if (!p)
        return {};
    // The whole field is already claimed, so the position moves past it wherever the NUL lies.
    const void* nul = std::memchr(p, 0, fieldSize);
    const size_t length = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : fieldSize;
    return std::string(reinterpret_cast<const char*>(p), length);
}

bool PlatByteReader::Name(char* out, size_t fieldSize) noexcept
{
    // A zero-sized buffer has no room even for the terminator, so out is not touched.
    if (fieldSize == 0)
        return !m_failed;
    const uint8_t* p = Claim(fieldSize);
    if (!p) {
        out[0] = 0;
        return false;
    }
    const void* nul = std::memchr(p, 0, fieldSize);
    size_t length = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : fieldSize;
    // With a field of 8 and no NUL, length drops from 8 to 7 and out[7] takes the terminator.
    if (length > fieldSize - 1)
        length = fieldSize - 1;
    std::memcpy(out, p, length);
    out[length] = 0;
    return true;
}

bool PlatByteReader::Seek(size_t position) noexcept
{
    // A position equal to the size is allowed: it is the end, with nothing remaining.
    if (m_failed || position > m_bytes.size()) {
        m_failed = true;
        return false;
    }
    m_pos = position;
    return true;
}
