#pragma once

#include <cstdint>

#include "AI/TurnDisplay.h"

// A turn display that shows nothing: for a game without a bottom bar, and
// for an engine that only reads a saved game's piece.
class NoTurnDisplay final : public TurnDisplay {
public:
    void SelectPortrait(int32_t) override {}
    void SetMovePoints(int32_t) override {}
    void HideMovePoints(bool) override {}
    void SetSnackCount(int32_t) override {}
    void ShowHint(int32_t) override {}
    void SetPaused(bool) override {}
    void ShowTurnClock() override {}
    int32_t ClockFrameCount() const override { return 0; }
    void ShowClockFrame(int32_t) override {}
    void SetProgress(int32_t) override {}
};
