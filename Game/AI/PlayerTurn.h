#pragma once

#include <cstdint>

#include "AI/IdleTimers.h"

class Brain;

// A player as the turn phases, the wheels and the chase drive it.
class PlayerTurn {
public:
    // Goal states of the chase.
    static constexpr int32_t kGoalNone = 0;
    static constexpr int32_t kGoalGetCaught = 19;
    static constexpr int32_t kGoalGotAway = 21;
    // Every machine runs the chase's goals; those below are the goals that
    // only the machine deciding for the player carries out.
    static constexpr bool IsChaseGoal(int32_t goal) noexcept { return goal >= kGoalGetCaught; }

    virtual void StartTurnClock() = 0;
    virtual void StopTurnClock() = 0;
    // The player walks to a remembered hotspot.
    virtual bool GetArrivalFlag() const = 0;
    virtual bool HasLostTurn() const = 0;
    // A computer player's brain; null for a human (and on a network client).
    virtual Brain* GetBrain() const = 0;
    // Clears a computer player's queue of actions.
    virtual void ResetBrain() = 0;
    // The idle voice counts its time afresh.
    virtual void RestartIdleTimer() = 0;
    virtual IdleTimers CurrentIdleTimers() const = 0;
    // Takes them up where they stood, counted from now.
    virtual void ResumeIdleTimers(const IdleTimers& timers) = 0;
    virtual void MarkExplored(int32_t area) = 0;
    // The single-player villain check at the start of a turn; true when the
    // phantom shows.
    virtual bool RollPhantom() = 0;
    // A computer player's fun-wheel decision at the start of its turn.
    virtual void FunWheelHook() = 0;
    // A computer player gives another player a chaos spin.
    virtual void AssignChaosSpin() = 0;
    // Another player gave it a chaos spin; the turn start reads and clears it.
    virtual bool IsChaosSpinPending() const = 0;
    virtual void ClearChaosSpinPending() = 0;
    virtual void FinishChaosSpin() = 0;

    virtual int32_t GoalState() const = 0;
    virtual void SetGoalState(int32_t goal) = 0;
    virtual void AskCurrentSuspect(int32_t suspect) = 0;
    // Move points and time 0 for the chase.
    virtual void EnterChase() = 0;
    // A computer player's chase, decided at once.
    virtual void EndChase() = 0;
    // Back to where the chase found it (its return point), standing.
    virtual void ReturnToChaseStart() = 0;

protected:
    ~PlayerTurn() = default;
};
