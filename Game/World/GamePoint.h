#pragma once

#include <cstdint>

// The game's points. A GamePoint is a pair on one plane: screen or world
// pixels, or walk-grid tiles, as its holder says. A GamePoint3 is a world
// position in pixels, z the height above the floor.
struct GamePoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const GamePoint&) const = default;
};

struct GamePoint3 {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    bool operator==(const GamePoint3&) const = default;
};
