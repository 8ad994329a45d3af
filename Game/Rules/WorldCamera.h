#pragma once

#include <cstdint>

#include "Plat/PlatRect.h"
#include "World/GamePoint.h"

class RufkinObject;

// Which part of the area the playfield shows. A new game starts with the
// camera on the current player.
struct WorldCamera {
    // False while the camera holds still on fixed (a chase, a cut scene).
    bool followsPlayer = true;
    // Outside a chase the held scroll position; in a chase the world point
    // the view centres on when the chase has none.
    GamePoint fixed;
    // The area pixels in view: left and top are the scroll position, the
    // size is the playfield window's.
    PlatRect visible;
};

// An object that a walk found no path to: with the bad-path option the
// camera follows it instead of the current player for a number of frames.
struct NoPathFollow {
    RufkinObject* object = nullptr;
    // Frames followed so far.
    int32_t frames = 0;
};

// The playfield window as the interface last reported it. It is the
// interface's, not the game's: a reset keeps it and only marks it stale, so
// the next draw reads it again.
struct PlayfieldWindow {
    PlatRect rect;
    bool stale = true;
};
