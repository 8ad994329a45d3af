#pragma once

#include <cstdint>

// The budget of one player's turn, as the turn engines read and charge it: the
// player implements it.
class TurnBudget {
public:
    virtual ~TurnBudget() = default;

    // Action points; they may go below zero.
    virtual int8_t MovePoints() const = 0;
    // Stores the points; show puts them on the bottom bar too.
    virtual void SetMovePoints(int8_t points, bool show) = 0;
    // Milliseconds left of a timed turn; they may go below zero.
    virtual int32_t TimeLeft() const = 0;
    virtual void SetTimeLeft(int32_t ms) = 0;
    virtual int32_t Snacks() const = 0;
    // A computer player has a brain; on a network client no player has one.
    virtual bool HasBrain() const = 0;
    // The player misses its next turn.
    virtual void SetLostTurn(bool lost) = 0;
};
