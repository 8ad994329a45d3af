#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// The header in front of every string buffer; the characters follow it
// directly, capacity + 1 bytes of them, with a 0 at index length.
struct NSysStringData {
    // Strings sharing the buffer; negative for the shared empty buffer, which
    // nothing counts, frees or writes.
    std::atomic<int32_t> references;
    int32_t length;
    int32_t capacity;

    char* Chars() noexcept { return reinterpret_cast<char*>(this + 1); }
    static NSysStringData* FromChars(char* chars) noexcept { return reinterpret_cast<NSysStringData*>(chars) - 1; }
    static const NSysStringData* FromChars(const char* chars) noexcept
    {
        return reinterpret_cast<const NSysStringData*>(chars) - 1;
    }
};

// Header {-1, 0, 0} and its single 0 byte: what every empty string points at.
struct NSysStringEmptyBuffer {
    NSysStringData data;
    char terminator;
};

extern constinit NSysStringEmptyBuffer g_nsysStringEmpty;

static_assert(sizeof(NSysStringData) == 12, "the pools' element sizes assume a 12-byte header");
static_assert(offsetof(NSysStringEmptyBuffer, terminator) == sizeof(NSysStringData),
              "the empty buffer's byte must sit where a buffer's characters start");
