#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "AI/Mobile_AI.h"
#include "AI/WorldPlayer.h"
#include "Support/FakeBrain.h"
#include "Support/FakeTurnBudget.h"

// A player character that is its own object, its budget a FakeTurnBudget
// (which records the budget's calls). WalkTo answers pathFound and, when
// found, records the goal; the other operations store and record, in order:
// "WalkTo 40,50", "SetMotionState 2 0" (state, restart), "SetGoalState 19",
// "SetExitArea 3", "FinishChaosSpin", "AddSnacks -1", "SetSnacks 4",
// "GoToManhole", "DropTrapComponent 2 1" (slot, remote),
// "DropAllTrapComponents 0" (remote),
// "AskCurrentSuspect 5", "EnterChase", "MarkExplored 3", "AddClue 7",
// "AddClueHotspot 3 4" (spot, area), "AddSnackHotspot 3 4",
// "AddTrapComponent 5", "SetGoingToManhole 10,20", "SetCameByManhole 1",
// "SendMoveTo 10,20", "StopTurnClock", "EndChase", "ResetBrain",
// "StartTurnClock", "RollPhantom", "AssignChaosSpin", "RestartIdleTimer",
// "ReturnToChaseStart" (moved to its return point), "FunWheelHook".
// The character is a mover of its own (its motion state apart from the
// fake's); voice line n is sample 100 + n; snacks are refused at maxSnacks,
// components once three are held. A registered class (see FakeCharacterTypes)
// that the game controller makes from its base object. Its saved-game and synch pieces hold its
// slot, budget, snacks, components, route area, chaos and manhole bytes, last
// location and position behind a tag; a read checks the whole piece first.
class FakeWorldPlayer : public Mobile_AI, public WorldPlayer {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeWorldPlayer, Mobile_AI);

    explicit FakeWorldPlayer(int32_t seatIndex = 0, bool hasBrain = false) : seat(seatIndex) { budget.brain = hasBrain; }

    int8_t MovePoints() const override { return budget.MovePoints(); }
    void SetMovePoints(int8_t points, bool show) override { budget.SetMovePoints(points, show); }
    int32_t TimeLeft() const override { return budget.TimeLeft(); }
    void SetTimeLeft(int32_t ms) override { budget.SetTimeLeft(ms); }
    int32_t Snacks() const override { return budget.snacks; }
    bool HasBrain() const override { return budget.HasBrain(); }
    void SetLostTurn(bool lost) override { budget.SetLostTurn(lost); }

    RufkinObject* Object() override { return this; }
    bool WalkTo(int32_t x, int32_t y) override;
    int32_t MotionState() const override { return motionState; }
    void SetMotionState(int32_t state, bool restart) override;
    int32_t GoalState() const override { return goalState; }
    void SetGoalState(int32_t goal) override;
    void SetExitArea(int32_t area) override;
    void FinishChaosSpin() override { calls.push_back("FinishChaosSpin"); }
    bool AddSnacks(int32_t delta) override;
    void SetSnacks(int32_t count) override;
    void GoToManhole() override { calls.push_back("GoToManhole"); }
    void DropTrapComponent(int32_t slot, bool remote) override;
    void DropAllTrapComponents(bool remote) override { Record("DropAllTrapComponents", remote ? 1 : 0); }
    void AskCurrentSuspect(int32_t suspect) override;
    void EnterChase() override { calls.push_back("EnterChase"); }
    void MarkExplored(int32_t area) override;
    int32_t HeightOffset() const override { return heightOffset; }

    Mobile_AI* Mobile() override { return this; }
    int32_t Slot() const override { return slot; }
    void AddClue(int32_t clue) override;
    std::vector<int32_t> FoundClues() const override { return {found.begin(), found.end()}; }
    void AddClueHotspot(int32_t spot, int32_t area) override;
    void AddSnackHotspot(int32_t spot, int32_t area) override;
    bool AddTrapComponent(int32_t id, int32_t index) override;
    bool HasCompleteTrap() const override { return completeTrap; }
    bool HasRarePiece() const override;
    int32_t ComponentInSlot(int32_t index) const override;
    bool HasComponent(int32_t id) const override;
    int32_t VoiceSample(int32_t n) override { return 100 + n; }
    ManholeApproach ManholeApproachPoint(const RufkinObject&) override { return approach; }
    ManholeExit ManholeExitPoint(const RufkinObject&) override { return exit; }
    void SetGoingToManhole(int32_t x, int32_t y) override;
    bool CameByManhole() const override { return cameByManhole; }
    void SetCameByManhole(bool came) override;
    void SendMoveTo(int32_t x, int32_t y) override;
    void StopTurnClock() override { calls.push_back("StopTurnClock"); }
    void EndChase() override { calls.push_back("EndChase"); }
    void ResetBrain() override { calls.push_back("ResetBrain"); }
    int32_t SetSlot(int32_t index) override
    {
        const int32_t previous = slot;
        seat = slot = index;
        return previous;
    }
    void CreateBrain(int32_t kind, const BrainMaker& maker) override;
    void SetBrainEngine(TurnState* engine) override;
    int32_t GetRouteArea() const override { return routeArea; }
    void SetRouteArea(int32_t area) override { routeArea = area; }
    bool IsChaosSpinPending() const override { return chaosSpinPending != 0; }
    void ClearChaosSpinPending() override { chaosSpinPending = 0; }
    bool Save(NSysFile& file) override { return WritePiece(file); }
    bool Load(NSysFile& file) override { return ReadPiece(file); }
    bool WriteSynch(NSysFile& file) override { return WritePiece(file); }
    bool ReadSynch(NSysFile& file) override { return ReadPiece(file); }
    // Reading without applying changes nothing.
    bool CheckSynch(NSysFile& file) const override { return const_cast<FakeWorldPlayer*>(this)->ReadPiece(file, false); }
    void MarkDogOwner(bool owner) override { dogOwnerMark = owner; }
    bool IsMarkedDogOwner() const override { return dogOwnerMark; }
    void StartTurnClock() override { calls.push_back("StartTurnClock"); }
    bool GetArrivalFlag() const override { return arriving; }
    bool HasLostTurn() const override { return budget.lostTurn; }
    // The brain's answers are fakeBrain's.
    Brain* GetBrain() const override { return budget.brain ? &fakeBrain : nullptr; }
    bool RollPhantom() override
    {
        calls.push_back("RollPhantom");
        return false;
    }
    void AssignChaosSpin() override { calls.push_back("AssignChaosSpin"); }
    void RestartIdleTimer() override { calls.push_back("RestartIdleTimer"); }
    void ReturnToChaseStart() override;
    void FunWheelHook() override { calls.push_back("FunWheelHook"); }

    int32_t seat;
    FakeTurnBudget budget;
    bool pathFound = true;
    int32_t motionState = kStanding;
    int32_t goalState = kGoalNone;
    int32_t exitArea = -1;
    int32_t heightOffset = 0;
    std::set<int32_t> explored;
    int32_t slot = 0;
    // Clue ids found (kept in clue-table order).
    std::set<int32_t> found;
    int32_t maxSnacks = 10;
    std::vector<int32_t> components;
    bool completeTrap = false;
    ManholeApproach approach{100, 200, 30, 31};
    ManholeExit exit{120, 220, false};
    bool cameByManhole = false;
    int32_t routeArea = 14;
    int8_t chaosSpinPending = 0;
    // The kind CreateBrain was given (-1: never), the engine SetBrainEngine.
    int32_t brainKind = -1;
    TurnState* brainEngine = nullptr;
    // A piece write fails at once.
    bool failWrites = false;
    bool arriving = false;
    // The dog-owner mark, which the fake's piece does not carry.
    bool dogOwnerMark = false;
    mutable FakeBrain fakeBrain;
    std::vector<std::string> calls;

private:
    bool WritePiece(NSysFile& file) const;
    bool ReadPiece(NSysFile& file, bool apply = true);
    void Record(const char* name, int32_t value) { calls.push_back(std::string(name) + " " + std::to_string(value)); }
};
