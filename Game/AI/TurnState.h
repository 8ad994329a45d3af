#pragma once

#include <cstdint>

// The turn engine as the characters and their brains see it: the state of
// the turn phase machine, which they read and move, and what their actions
// cost. The game's turn engine implements it.
class TurnState {
public:
    // Turn states.
    enum State : int32_t {
        stateTurnStart = 0,
        stateFunWheelOffer = 1,
        stateWaiting = 2,
        stateAreaChange = 3,
        stateChase = 4,
        stateBudgetSpent = 5,
        stateTurnEnd = 6,
        stateAreaChangeRequest = 7,  // stored as 3
        statePaused = 8,
        stateIdle = 9,
        stateNotStarted = 10,
    };

    virtual int32_t State() const noexcept = 0;
    // Moves to a state; returns the state stored.
    virtual int32_t SetState(int32_t state) = 0;
    // Enters state 5 when the budget is spent.
    virtual void CheckBudget() = 0;
    // The end of the timed turn has been announced.
    virtual bool IsTurnEndAnnounced() const = 0;
    // The clock of the timed engines, with the frame's milliseconds.
    virtual void Tick(int32_t ms) = 0;
    // The current player misses its next turn, and this one ends.
    virtual void LoseNextTurn() = 0;

    // Costs in points; ActionCost is also the smallest cost of any action.
    virtual int32_t AreaSignCost() const = 0;
    virtual int32_t SuspectCost() const = 0;
    virtual int32_t TrapComponentCost() const = 0;
    virtual int32_t ActionCost() const = 0;
    virtual int32_t TrapCost() const = 0;
    virtual int32_t RedHerringCost() const = 0;
    // The same costs in milliseconds.
    virtual int32_t AreaSignTime() const = 0;
    virtual int32_t SuspectTime() const = 0;
    virtual int32_t TrapComponentTime() const = 0;
    virtual int32_t ActionTime() const = 0;
    virtual int32_t TrapTime() const = 0;
    virtual int32_t RedHerringTime() const = 0;

protected:
    ~TurnState() = default;
};
