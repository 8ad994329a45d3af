#pragma once

#include <cstdint>

// A screen rectangle in pixels; right and bottom lie just outside it.
struct NSysRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    friend bool operator==(const NSysRect&, const NSysRect&) = default;
};
