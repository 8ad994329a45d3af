#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// lParam of the messages that copy a string to the caller (EM_GETLINE,
// LB_GETTEXT, CB_GETLBTEXT): the caller's buffer and its size in bytes, so
// that no copy runs past it.
struct NGuiTextBuffer {
    char* text = nullptr;
    size_t size = 0;

    // At most size - 1 characters of source, terminated; the count copied.
    size_t Copy(std::string_view source) const noexcept
    {
        if (!text || size == 0)
            return 0;
        const size_t count = std::min(source.size(), size - 1);
        std::memcpy(text, source.data(), count);
        text[count] = '\0';
        return count;
    }
};
