#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Reads little-endian fields from a span of outside bytes. A read that would
// pass the end sets the failure flag, yields zeros and moves nowhere, so a
// reader can take a whole record and check Failed() once.
class PlatByteReader {
public:
    explicit PlatByteReader(std::span<const uint8_t> bytes) noexcept : m_bytes(bytes) {}
    PlatByteReader(const void* data, size_t size) noexcept : m_bytes(static_cast<const uint8_t*>(data), size) {}

    uint8_t U8() noexcept;
    uint16_t U16() noexcept;
    uint32_t U32() noexcept;
    uint64_t U64() noexcept;
    int8_t I8() noexcept;
    int16_t I16() noexcept;
    int32_t I32() noexcept;
    float F32() noexcept;

    // Copies size bytes to out; on a short span out is zero-filled.
    bool Bytes(void* out, size_t size) noexcept;
    // A view of the next size bytes, or an empty span on a short read.
    std::span<const uint8_t> Take(size_t size) noexcept;
    bool Skip(size_t size) noexcept;

    // A fixed name field of fieldSize bytes: the text up to the first NUL
    // inside the field, or the whole field when it holds none.
    std::string Name(size_t fieldSize);
    // The same into a caller's buffer of fieldSize bytes, always terminated
    // (a field without a NUL is cut to fieldSize - 1 characters).
    bool Name(char* out, size_t fieldSize) noexcept;

    bool Failed() const noexcept { return m_failed; }
    size_t Position() const noexcept { return m_pos; }
    size_t Remaining() const noexcept { return m_bytes.size() - m_pos; }
    bool Seek(size_t position) noexcept;

private:
    const uint8_t* Claim(size_t size) noexcept;

    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    bool m_failed = false;
};
