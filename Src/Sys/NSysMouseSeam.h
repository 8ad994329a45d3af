#pragma once

#include <cstdint>

#include "Plat/PlatRect.h"

// The mouse as the frame uses it: where the pointer is, the rectangle it is
// kept in, and whether it is held exclusively (full screen).
class NSysMouseSeam {
public:
    virtual ~NSysMouseSeam() = default;

    virtual void GetPosition(int32_t& x, int32_t& y) const = 0;
    virtual PlatRect GetClipRect() const = 0;
    virtual void SetClipRect(const PlatRect& rect) = 0;
    virtual void SetExclusive(bool exclusive) = 0;
};
