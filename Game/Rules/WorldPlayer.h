#pragma once

#include <cstdint>

#include "Rules/TurnBudget.h"

class RufkinObject;

// A player character as the game controller drives it; the player class
// implements it. The character object is owned by the game controller.
class WorldPlayer : public TurnBudget {
public:
    // Motion states.
    static constexpr int32_t kStanding = 1;
    static constexpr int32_t kWalking = 2;
    // Goal states of the chase.
    static constexpr int32_t kGoalNone = 0;
    static constexpr int32_t kGoalGetCaught = 19;
    static constexpr int32_t kGoalGotAway = 21;

    virtual RufkinObject* Object() = 0;
    // Plans a path to the world point; false when none exists.
    virtual bool WalkTo(int32_t x, int32_t y) = 0;
    virtual int32_t MotionState() const = 0;
    virtual void SetMotionState(int32_t state, bool restart) = 0;
    virtual int32_t GoalState() const = 0;
    virtual void SetGoalState(int32_t goal) = 0;
    virtual void SetExitArea(int32_t area) = 0;
    virtual void FinishChaosSpin() = 0;
    virtual void AddSnacks(int32_t delta) = 0;
    // Stores the count and shows it on the bottom bar.
    virtual void SetSnacks(int32_t count) = 0;
    // Starts for the area's manhole.
    virtual void GoToManhole() = 0;
    virtual void DropTrapComponent(int32_t slot, bool remote) = 0;
    virtual void AskCurrentSuspect(int32_t suspect) = 0;
    // Move points and time 0 for the chase.
    virtual void EnterChase() = 0;
    virtual void MarkExplored(int32_t area) = 0;
    // Height above the ground, in pixels.
    virtual int32_t HeightOffset() const = 0;
};
