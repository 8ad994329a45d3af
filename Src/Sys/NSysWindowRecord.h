#pragma once

#include <cstddef>
#include <cstdint>

#include "Plat/PlatRect.h"

// A window's place as the settings keep it: 17 bytes, {uint8 valid; int32
// left, top, right, bottom}, little-endian.
struct NSysWindowRecord {
    static constexpr size_t kSize = 17;

    uint8_t valid = 0;
    PlatRect rect;

    // Kept from the settings only when it is valid, has a positive size and
    // touches the screen of the given size.
    bool Usable(int32_t screenWidth, int32_t screenHeight) const noexcept;

    void Write(uint8_t (&bytes)[kSize]) const;
    static NSysWindowRecord Read(const uint8_t (&bytes)[kSize]) noexcept;

    bool operator==(const NSysWindowRecord&) const = default;
};
