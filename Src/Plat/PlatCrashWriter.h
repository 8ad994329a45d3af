#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Formats text into a caller's fixed buffer with no allocation, no locale,
// no stdio and no lock, so that a signal handler may use it. Output that
// does not fit is cut and the writer remembers it.
class PlatCrashWriter {
public:
    PlatCrashWriter(char* buffer, size_t capacity) noexcept;

    // A terminated text; null writes nothing.
    PlatCrashWriter& Text(const char* text) noexcept;
    PlatCrashWriter& Text(std::string_view text) noexcept;
    PlatCrashWriter& Char(char c) noexcept;
    // Upper-case hex, zero-padded to at least `digits` digits (as "%0*X"),
    // never cut: a larger value shows all its digits.
    PlatCrashWriter& Hex(uint64_t value, unsigned digits) noexcept;
    PlatCrashWriter& Decimal(uint64_t value) noexcept;
    PlatCrashWriter& Decimal(int64_t value) noexcept;
    PlatCrashWriter& Decimal(int value) noexcept { return Decimal(static_cast<int64_t>(value)); }
    PlatCrashWriter& Decimal(unsigned value) noexcept { return Decimal(static_cast<uint64_t>(value)); }

    const char* Data() const noexcept { return m_buffer; }
    size_t Size() const noexcept { return m_size; }
    std::string_view View() const noexcept { return {m_buffer, m_size}; }
    bool Truncated() const noexcept { return m_truncated; }

private:
    char* m_buffer;
    size_t m_capacity;
    size_t m_size = 0;
    bool m_truncated = false;
};
