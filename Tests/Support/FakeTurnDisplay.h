#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AI/TurnDisplay.h"

// Records every call, in order, as text: "SelectPortrait 2",
// "SetMovePoints 3", "HideMovePoints 1", "SetSnackCount 0", "ShowHint 27",
// "SetPaused 1", "ShowTurnClock", "ShowClockFrame 0", "SetProgress 19". ClockFrameCount is not
// recorded; it answers clockFrames.
class FakeTurnDisplay : public TurnDisplay {
public:
    void SelectPortrait(int32_t seat) override;
    void SetMovePoints(int32_t points) override;
    void HideMovePoints(bool hide) override;
    void SetSnackCount(int32_t snacks) override;
    void ShowHint(int32_t hint) override;
    void SetPaused(bool paused) override;
    void ShowTurnClock() override;
    int32_t ClockFrameCount() const override { return clockFrames; }
    void ShowClockFrame(int32_t frame) override;
    void SetProgress(int32_t seconds) override;

    int32_t clockFrames = 60;
    std::vector<std::string> calls;

private:
    void Record(const char* name, int32_t value);
};
