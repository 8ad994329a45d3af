#pragma once

#include <cstdint>
#include <initializer_list>

#include "Sys/NSysString.h"

// One argument of a message, declared by the caller: an integer or a text.
struct MessageArgument {
    MessageArgument(int32_t integer) noexcept : isText(false), integer(integer) {}
    MessageArgument(const char* text) noexcept : isText(true), text(text != nullptr ? text : "") {}

    bool isText;
    int32_t integer = 0;
    const char* text = "";
};

// Formats message texts that come from data files, where a text must never
// reach printf as a format. The text is formatted only when its conversions
// match the caller's arguments in number and kind: %d, %i, %u, %x and %c take
// an integer, %s a text, %% is a literal '%', and each conversion may carry
// the flags "-+ #0" and a width. Any other text is shown as it is.
class MessageFormat {
public:
    static constexpr int32_t kMaxLength = 1023;

    // The result, at most kMaxLength characters.
    static NSysString Format(const char* text, std::initializer_list<MessageArgument> arguments);
};
