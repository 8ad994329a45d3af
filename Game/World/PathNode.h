#pragma once

#include <cstdint>

// One tile reached by a path search: grid-relative tile x, y; g the cost of
// the best known way from the start, h the estimate to the goal, f their sum;
// parent the tile it is best reached from.
struct PathNode {
    int32_t x = 0;
    int32_t y = 0;
    int32_t f = 0;
    int32_t g = 0;
    int32_t h = 0;
    PathNode* parent = nullptr;
};
