#pragma once

#include <cstdint>

// What the turn engines show on the bottom bar, which implements it.
class TurnDisplay {
public:
    virtual ~TurnDisplay() = default;

    // The portrait of seat 0-3.
    virtual void SelectPortrait(int32_t seat) = 0;
    // Shows the points, unless the turn clock stands in their place.
    virtual void SetMovePoints(int32_t points) = 0;
    virtual void HideMovePoints(bool hide) = 0;
    virtual void SetSnackCount(int32_t snacks) = 0;
    virtual void ShowHint(int32_t hint) = 0;
    // The mark shown while a network game waits for its machines.
    virtual void SetPaused(bool paused) = 0;
    // Hides the move point pictures (3005-3011) and shows the clock (3012).
    virtual void ShowTurnClock() = 0;
    // The frames of the clock's animation (the first element of 3012).
    virtual int32_t ClockFrameCount() const = 0;
    // Shows that frame, 0 to ClockFrameCount() - 1, and redraws the clock.
    virtual void ShowClockFrame(int32_t frame) = 0;
    // The chase's seconds left; -1 clears it, background and all.
    virtual void SetProgress(int32_t seconds) = 0;
};
