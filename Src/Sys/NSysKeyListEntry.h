#pragma once

#include <cstdint>

#include "Sys/NSysString.h"

// One property of a key list: a value of one of three types under a 16-bit
// key. The type says which value member holds it.
struct NSysKeyListEntry {
    enum Type : uint8_t {
        typeInteger = 0,
        typeReal = 1,
        typeString = 2,
    };

    uint16_t key = 0;
    uint8_t type = typeInteger;
    union {
        int32_t integer = 0;
        float real;
    };
    // The value of a string entry; empty for the other types.
    NSysString text;
};
