#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "AI/PlayerTurn.h"
#include "Support/FakeBrain.h"
#include "Support/FakeTurnBudget.h"

// A player's turn in plain members. Whether it has a brain and has lost its
// turn are the budget's; the brain's answers are fakeBrain's. The calls go
// to the log it is given (see FakePlayerHoldings): "SetGoalState 19",
// "AskCurrentSuspect 5", "MarkExplored 3", "EnterChase", "EndChase",
// "ReturnToChaseStart", "StartTurnClock", "StopTurnClock", "ResetBrain",
// "RestartIdleTimer", "RollPhantom" (the phantom never shows),
// "FunWheelHook", "AssignChaosSpin", "FinishChaosSpin".
class FakePlayerTurn final : public PlayerTurn {
public:
    FakePlayerTurn(FakeTurnBudget& budget, std::vector<std::string>& calls) noexcept : m_budget(budget), m_calls(calls)
    {
    }
    FakePlayerTurn(const FakePlayerTurn&) = delete;
    FakePlayerTurn& operator=(const FakePlayerTurn&) = delete;

    void StartTurnClock() override { m_calls.push_back("StartTurnClock"); }
    void StopTurnClock() override { m_calls.push_back("StopTurnClock"); }
    bool GetArrivalFlag() const override { return arriving; }
    bool HasLostTurn() const override { return m_budget.lostTurn; }
    Brain* GetBrain() const override { return m_budget.brain ? &fakeBrain : nullptr; }
    void ResetBrain() override { m_calls.push_back("ResetBrain"); }
    void RestartIdleTimer() override { m_calls.push_back("RestartIdleTimer"); }
    IdleTimers CurrentIdleTimers() const override { return idleTimers; }
    void ResumeIdleTimers(const IdleTimers& timers) override { idleTimers = timers; }
    void MarkExplored(int32_t area) override;
    bool RollPhantom() override;
    void FunWheelHook() override { m_calls.push_back("FunWheelHook"); }
    void AssignChaosSpin() override { m_calls.push_back("AssignChaosSpin"); }
    bool IsChaosSpinPending() const override { return chaosSpinPending != 0; }
    void ClearChaosSpinPending() override { chaosSpinPending = 0; }
    void FinishChaosSpin() override { m_calls.push_back("FinishChaosSpin"); }
    int32_t GoalState() const override { return goalState; }
    void SetGoalState(int32_t goal) override;
    void AskCurrentSuspect(int32_t suspect) override;
    void EnterChase() override { m_calls.push_back("EnterChase"); }
    void EndChase() override { m_calls.push_back("EndChase"); }
    void ReturnToChaseStart() override { m_calls.push_back("ReturnToChaseStart"); }

    int32_t goalState = kGoalNone;
    std::set<int32_t> explored;
    int8_t chaosSpinPending = 0;
    bool arriving = false;
    IdleTimers idleTimers;
    mutable FakeBrain fakeBrain;

private:
    FakeTurnBudget& m_budget;
    std::vector<std::string>& m_calls;
};
