#pragma once

#include <cstdint>

#include "AI/FidgetTimer.h"

// How long a player has stood idle (the current player's idle line comes
// after 15 s of it, at a fidget) and where its fidgets stand, counted from
// now: a saved game carries them, so that a loaded game's idle line comes
// when the uninterrupted game's would.
struct IdleTimers {
    // ms stood idle, -1 while the count has not started.
    int32_t idleMs = -1;
    FidgetTimer::Saved fidget;

    bool operator==(const IdleTimers&) const = default;
};
