/*
 * Sets a rectangle to the overlap or the enclosing box of two others, with every edge computed
 * before Set stores any, so an operand may be the target.
 */
#include "Gfx/NGfxRect.h"

#include <algorithm>

bool NGfxRect::Intersect(const NGfxRect& a, const NGfxRect& b) noexcept
{
    if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
        Set(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
        return true;
    }
    Set(0, 0, 0, 0);
    return false;
}

bool NGfxRect::Union(const NGfxRect& a, const NGfxRect& b) noexcept
{
    Set(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
    return true;
}
