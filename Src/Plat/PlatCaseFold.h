#pragma once

#include <cstddef>
#include <cstdint>

// The one case fold of the program: ASCII letters only, so Windows-1252 bytes
// from 0x80 up stay as they are and nothing depends on the C locale.
namespace PlatCaseFold {

constexpr char ToLower(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

constexpr char ToUpper(char c) noexcept
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

// strcmp-style comparison of the folded bytes, compared unsigned.
int Compare(const char* a, const char* b) noexcept;
// The same over at most n bytes.
int CompareN(const char* a, const char* b, size_t n) noexcept;

inline bool Equal(const char* a, const char* b) noexcept
{
    return Compare(a, b) == 0;
}

}  // namespace PlatCaseFold
