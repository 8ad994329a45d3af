#pragma once

#include <cstdint>

#include "Plat/PlatRect.h"

// The mouse as the application frame moves the cursor and changes modes.
// Positions are client coordinates inside the clip rectangle (right and
// bottom exclusive).
class NSysMouseSeam {
public:
    virtual ~NSysMouseSeam() = default;

    virtual void GetPosition(int32_t& x, int32_t& y) = 0;
    virtual PlatRect GetClipRect() = 0;
    // Stores the rectangle and clamps the position into it.
    virtual bool SetClipRect(const PlatRect& rect) = 0;
    // Exclusive: the device alone has the mouse (the pointer is held in the window).
    virtual void SetExclusive(bool exclusive) = 0;
};
