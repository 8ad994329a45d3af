#pragma once

#include <cstdint>

// The first 10 bytes of an animation's frame record, little-endian and
// unaligned: image index (-1 none), x, y, then flags at offset 6. Longer
// records carry a derived class's fields after them.
struct NGfxAnimFrame {
    static constexpr int32_t kSize = 10;

    int16_t image = -1;
    int16_t x = 0;
    int16_t y = 0;
    int32_t flags = 0;

    static NGfxAnimFrame Load(const uint8_t* record) noexcept;
    void Store(uint8_t* record) const noexcept;

    bool operator==(const NGfxAnimFrame&) const = default;
};
