#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AI/TurnBudget.h"

// A player's budget in plain members. The setters store and record, in order:
// "SetMovePoints 2 shown" (or "hidden"), "SetTimeLeft 59984",
// "SetLostTurn 1". The getters are not recorded.
class FakeTurnBudget : public TurnBudget {
public:
    int8_t MovePoints() const override { return movePoints; }
    void SetMovePoints(int8_t points, bool show) override;
    int32_t TimeLeft() const override { return timeLeft; }
    void SetTimeLeft(int32_t ms) override;
    int32_t Snacks() const override { return snacks; }
    bool HasBrain() const override { return brain; }
    void SetLostTurn(bool lost) override;

    int8_t movePoints = 3;
    int32_t timeLeft = 60000;
    int32_t snacks = 0;
    bool brain = false;
    bool lostTurn = false;
    std::vector<std::string> calls;
};
