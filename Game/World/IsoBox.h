#pragma once

#include <cstdint>

// A box in world pixels, relative to the position of the object that owns it.
// Frames keep their boxes in ascending key order (compared unsigned); key 0 is
// a frame's footprint box and key 3 a floor-contact box.
struct IsoBox {
    int32_t key = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    int32_t sizeZ = 0;

    friend bool operator==(const IsoBox&, const IsoBox&) = default;
};
