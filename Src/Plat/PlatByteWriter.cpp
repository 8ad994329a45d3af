/*
 * Appends little-endian fields to a byte vector, making room for each with Grow and storing
 * straight into it.
 */
#include "Plat/PlatByteWriter.h"

#include <cassert>
#include <cstring>

#include "Plat/PlatLittleEndian.h"

namespace LE = PlatLittleEndian;

// New bytes are zero, which Zeros and Name rely on. The pointer holds only until the buffer next
// grows.
uint8_t* PlatByteWriter::Grow(size_t size)
{
    const size_t at = m_bytes.size();
    m_bytes.resize(at + size);
    return m_bytes.data() + at;
}

void PlatByteWriter::U8(uint8_t v)
{
    LE::StoreU8(Grow(1), v);
}
void PlatByteWriter::U16(uint16_t v)
{
    LE::StoreU16(Grow(2), v);
}
void PlatByteWriter::U32(uint32_t v)
{
    LE::StoreU32(Grow(4), v);
}
void PlatByteWriter::U64(uint64_t v)
{
    LE::StoreU64(Grow(8), v);
}
void PlatByteWriter::F32(float v)
{
    LE::StoreF32(Grow(4), v);
}

void PlatByteWriter::Bytes(const void* data, size_t size)
{
    if (size)
        std::memcpy(Grow(size), data, size);
}

void PlatByteWriter::Zeros(size_t size)
{
    Grow(size);
}

void PlatByteWriter::Name(std::string_view text, size_t fieldSize)
{
    if (fieldSize == 0)
        return;
    uint8_t* field = Grow(fieldSize);
    // A field of 8 takes at most 7 text bytes; the rest stay zero.
    const size_t length = text.size() < fieldSize - 1 ? text.size() : fieldSize - 1;
    std::memcpy(field, text.data(), length);
}

void PlatByteWriter::PatchU32(size_t offset, uint32_t v)
{
    // Patching never grows the buffer: the four bytes must already be written.
    assert(offset + 4 <= m_bytes.size());
    if (offset + 4 <= m_bytes.size())
        LE::StoreU32(m_bytes.data() + offset, v);
}
