#pragma once

#include "Plat/PlatRect.h"

class WorldContainer;

// The draw layer of the playfield.
class WorldOverlay {
public:
    virtual ~WorldOverlay() = default;

    virtual PlatRect Rect() const = 0;
    // Returns the old rectangle.
    virtual PlatRect SetRect(const PlatRect& rect) = 0;
    // Draws the world's draw list.
    virtual void Draw(WorldContainer& world) = 0;
};
