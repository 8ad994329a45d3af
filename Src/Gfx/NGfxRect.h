#pragma once

#include <cstdint>

// The engine's rectangle: right and bottom exclusive. Empty when right <= left
// or bottom <= top.
struct NGfxRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    void Set(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom) noexcept
    {
        left = newLeft;
        top = newTop;
        right = newRight;
        bottom = newBottom;
    }
    // this := a intersected with b and true when they overlap; otherwise
    // {0, 0, 0, 0} and false. a or b may be this.
    bool Intersect(const NGfxRect& a, const NGfxRect& b) noexcept;
    // this := the smallest rectangle holding both; empty ones count as they
    // stand. a or b may be this.
    bool Union(const NGfxRect& a, const NGfxRect& b) noexcept;

    // Wide enough for any two corners.
    int64_t Width() const noexcept { return int64_t{right} - left; }
    int64_t Height() const noexcept { return int64_t{bottom} - top; }
    bool IsEmpty() const noexcept { return right <= left || bottom <= top; }
    bool Contains(int32_t x, int32_t y) const noexcept { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const NGfxRect&) const = default;
};
