/*
 * Builds text in a caller's buffer one character at a time. The other appending methods all end in
 * Char, the one place that checks the capacity, so they need no bounds of their own. No terminator
 * is added: readers must go by Size.
 */
#include "Plat/PlatCrashWriter.h"

// A null buffer gets capacity 0, so Char then only marks the output as truncated.
PlatCrashWriter::PlatCrashWriter(char* buffer, size_t capacity) noexcept
    : m_buffer(buffer), m_capacity(buffer ? capacity : 0)
{
}

PlatCrashWriter& PlatCrashWriter::Char(char c) noexcept
{
    if (m_size < m_capacity)
        m_buffer[m_size++] = c;
    else
        m_truncated = true;
    return *this;
}

PlatCrashWriter& PlatCrashWriter::Text(const char* text) noexcept
{
    if (text)
        while (*text)
            Char(*text++);
    return *this;
}

PlatCrashWriter& PlatCrashWriter::Text(std::string_view text) noexcept
{
    for (char c : text)
        Char(c);
    return *this;
}

PlatCrashWriter& PlatCrashWriter::Hex(uint64_t value, unsigned digits) noexcept
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Sixteen digits hold any 64-bit value. They are collected lowest first and read backwards.
    char reversed[16];
    unsigned count = 0;
    do {
        reversed[count++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    // Padding bypasses the array, so digits may exceed 16. Hex(0x1F, 4) has count 2 and gives
    // 001F.
    for (unsigned pad = count; pad < digits; ++pad)
        Char('0');
    while (count > 0)
        Char(reversed[--count]);
    return *this;
}

PlatCrashWriter& PlatCrashWriter::Decimal(uint64_t value) noexcept
{
    // The largest 64-bit value, 18446744073709551615, has 20 digits.
    char reversed[20];
    unsigned count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        Char(reversed[--count]);
    return *this;
}

PlatCrashWriter& PlatCrashWriter::Decimal(int64_t value) noexcept
{
    if (value >= 0)
        return Decimal(static_cast<uint64_t>(value));
    Char('-');
    // Negated in unsigned arithmetic so that the smallest value does not overflow.
    return Decimal(0 - static_cast<uint64_t>(value));
}
