#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// The characters' cheap distance between two world points: a + b - min(a, b)
// / 2 with a and b the differences on the two axes.
inline int64_t ApproxDistance(int64_t x1, int64_t y1, int64_t x2, int64_t y2) noexcept
{
    const int64_t a = std::llabs(x2 - x1);
    const int64_t b = std::llabs(y2 - y1);
    return a + b - (std::min(a, b) >> 1);
}
