#pragma once

#include <cstdint>

// A rectangle in screen pixels, right and bottom exclusive.
struct PlatRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    // Wide enough for any pair of corners read from a file.
    int64_t Width() const noexcept { return int64_t{right} - left; }
    int64_t Height() const noexcept { return int64_t{bottom} - top; }
    bool operator==(const PlatRect&) const = default;
};
