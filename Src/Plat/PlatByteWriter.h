#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Builds little-endian records field by field in a growing byte buffer.
class PlatByteWriter {
public:
    void U8(uint8_t v);
    void U16(uint16_t v);
    void U32(uint32_t v);
    void U64(uint64_t v);
    void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    void Bytes(const void* data, size_t size);
    void Zeros(size_t size);

    // A fixed name field: the text cut to fieldSize - 1 bytes, then zeros,
    // so the field always ends in a NUL.
    void Name(std::string_view text, size_t fieldSize);

    // Overwrites an earlier field (a count or size known only later).
    void PatchU32(size_t offset, uint32_t v);
    void PatchI32(size_t offset, int32_t v) { PatchU32(offset, static_cast<uint32_t>(v)); }

    size_t Size() const noexcept { return m_bytes.size(); }
    const std::vector<uint8_t>& Bytes() const noexcept { return m_bytes; }
    std::vector<uint8_t> Take() noexcept { return std::move(m_bytes); }

private:
    uint8_t* Grow(size_t size);

    std::vector<uint8_t> m_bytes;
};
