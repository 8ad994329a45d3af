#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AI/Mobile_AI.h"
#include "AI/WorldPlayer.h"
#include "Support/FakePlayerHoldings.h"
#include "Support/FakePlayerTurn.h"
#include "Support/FakePlayerWalk.h"
#include "Support/FakeTurnBudget.h"

// A player character that is its own object, made of one fake per role: its
// budget (a FakeTurnBudget, which records the budget's calls), its turn, its
// walks and what it carries, the last three recording into one log, calls,
// in order (their comments list the calls). ReturnToChaseStart also moves
// the character to its return point. The character is a mover of its own
// (its motion state apart from walk's); voice line n is sample 100 + n. A
// registered class (see CharacterTypes) that the game controller makes from
// its base object. Its saved-game and synch pieces hold its slot, budget,
// snacks, components, route area, chaos and manhole bytes, last location and
// position behind a tag; a read checks the whole piece first.
class FakeWorldPlayer : public Mobile_AI, public WorldPlayer {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeWorldPlayer, Mobile_AI);

    explicit FakeWorldPlayer(int32_t seatIndex = 0, bool hasBrain = false) : seat(seatIndex)
    {
        budget.brain = hasBrain;
    }

    // The budget.
    int8_t MovePoints() const override { return budget.MovePoints(); }
    void SetMovePoints(int8_t points, bool show) override { budget.SetMovePoints(points, show); }
    int32_t TimeLeft() const override { return budget.TimeLeft(); }
    void SetTimeLeft(int32_t ms) override { budget.SetTimeLeft(ms); }
    int32_t Snacks() const override { return budget.Snacks(); }
    bool HasBrain() const override { return budget.HasBrain(); }
    void SetLostTurn(bool lost) override { budget.SetLostTurn(lost); }

    // The turn.
    void StartTurnClock() override { turn.StartTurnClock(); }
    void StopTurnClock() override { turn.StopTurnClock(); }
    bool GetArrivalFlag() const override { return turn.GetArrivalFlag(); }
    bool HasLostTurn() const override { return turn.HasLostTurn(); }
    Brain* GetBrain() const override { return turn.GetBrain(); }
    void ResetBrain() override { turn.ResetBrain(); }
    void RestartIdleTimer() override { turn.RestartIdleTimer(); }
    IdleTimers CurrentIdleTimers() const override { return turn.CurrentIdleTimers(); }
    void ResumeIdleTimers(const IdleTimers& timers) override { turn.ResumeIdleTimers(timers); }
    void MarkExplored(int32_t area) override { turn.MarkExplored(area); }
    bool RollPhantom() override { return turn.RollPhantom(); }
    void FunWheelHook() override { turn.FunWheelHook(); }
    void AssignChaosSpin() override { turn.AssignChaosSpin(); }
    bool IsChaosSpinPending() const override { return turn.IsChaosSpinPending(); }
    void ClearChaosSpinPending() override { turn.ClearChaosSpinPending(); }
    void FinishChaosSpin() override { turn.FinishChaosSpin(); }
    int32_t GoalState() const override { return turn.GoalState(); }
    void SetGoalState(int32_t goal) override { turn.SetGoalState(goal); }
    void AskCurrentSuspect(int32_t suspect) override { turn.AskCurrentSuspect(suspect); }
    void EnterChase() override { turn.EnterChase(); }
    void EndChase() override { turn.EndChase(); }
    void ReturnToChaseStart() override;

    // The walks.
    bool WalkTo(int32_t x, int32_t y) override { return walk.WalkTo(x, y); }
    int32_t MotionState() const override { return walk.MotionState(); }
    void SetMotionState(int32_t state, bool restart) override { walk.SetMotionState(state, restart); }
    void SendMoveTo(int32_t x, int32_t y) override { walk.SendMoveTo(x, y); }
    bool FollowWalk(int32_t x, int32_t y, int32_t endX, int32_t endY) override
    {
        return walk.FollowWalk(x, y, endX, endY);
    }
    bool CouldEndWalkAt(int32_t x, int32_t y) override { return walk.CouldEndWalkAt(x, y); }
    void SetExitArea(int32_t area) override { walk.SetExitArea(area); }
    void GoToManhole() override { walk.GoToManhole(); }
    ManholeApproach ManholeApproachPoint(const RufkinObject& manhole) override
    {
        return walk.ManholeApproachPoint(manhole);
    }
    ManholeExit ManholeExitPoint(const RufkinObject& manhole) override { return walk.ManholeExitPoint(manhole); }
    void SetGoingToManhole(int32_t x, int32_t y) override { walk.SetGoingToManhole(x, y); }
    bool CameByManhole() const override { return walk.CameByManhole(); }
    void SetCameByManhole(bool came) override { walk.SetCameByManhole(came); }
    int32_t GetRouteArea() const override { return walk.GetRouteArea(); }
    void SetRouteArea(int32_t area) override { walk.SetRouteArea(area); }

    // What it carries.
    bool AddSnacks(int32_t delta) override { return holdings.AddSnacks(delta); }
    void SetSnacks(int32_t count) override { holdings.SetSnacks(count); }
    void AddClue(int32_t clue) override { holdings.AddClue(clue); }
    std::vector<int32_t> FoundClues() const override { return holdings.FoundClues(); }
    void AddClueHotspot(int32_t spot, int32_t area) override { holdings.AddClueHotspot(spot, area); }
    void AddSnackHotspot(int32_t spot, int32_t area) override { holdings.AddSnackHotspot(spot, area); }
    bool AddTrapComponent(int32_t id, int32_t index) override { return holdings.AddTrapComponent(id, index); }
    bool HasCompleteTrap() const override { return holdings.HasCompleteTrap(); }
    bool HasRarePiece() const override { return holdings.HasRarePiece(); }
    int32_t ComponentInSlot(int32_t slot) const override { return holdings.ComponentInSlot(slot); }
    bool HasComponent(int32_t id) const override { return holdings.HasComponent(id); }
    void DropTrapComponent(int32_t slot, bool remote) override { holdings.DropTrapComponent(slot, remote); }
    void DropAllTrapComponents(bool remote) override { holdings.DropAllTrapComponents(remote); }

    // The saved piece.
    bool Save(NSysFile& file) override { return WritePiece(file); }
    bool Load(NSysFile& file) override { return ReadPiece(file); }
    bool WriteSynch(NSysFile& file) override { return WritePiece(file); }
    bool ReadSynch(NSysFile& file) override { return ReadPiece(file); }
    // Reading without applying changes nothing.
    bool CheckSynch(NSysFile& file) const override
    {
        return const_cast<FakeWorldPlayer*>(this)->ReadPiece(file, false);
    }
    void MarkDogOwner(bool owner) override { dogOwnerMark = owner; }
    bool IsMarkedDogOwner() const override { return dogOwnerMark; }

    // The character, as the controller makes it.
    RufkinObject* Object() override { return this; }
    Mobile_AI* Mobile() override { return this; }
    int32_t Slot() const override { return slot; }
    int32_t HeightOffset() const override { return heightOffset; }
    int32_t VoiceSample(int32_t n) override { return 100 + n; }
    int32_t SetSlot(int32_t index) override
    {
        const int32_t previous = slot;
        seat = slot = index;
        return previous;
    }
    void CreateBrain(int32_t kind, const BrainMaker& maker) override;
    void SetBrainEngine(TurnState* engine) override { brainEngine = engine; }

    int32_t seat;
    FakeTurnBudget budget;
    std::vector<std::string> calls;
    FakePlayerTurn turn{budget, calls};
    FakePlayerWalk walk{calls};
    FakePlayerHoldings holdings{budget, calls};
    int32_t heightOffset = 0;
    int32_t slot = 0;
    // The kind CreateBrain was given (-1: never), the engine SetBrainEngine.
    int32_t brainKind = -1;
    TurnState* brainEngine = nullptr;
    // A piece write fails at once.
    bool failWrites = false;
    // The dog-owner mark, which the fake's piece does not carry.
    bool dogOwnerMark = false;

private:
    bool WritePiece(NSysFile& file) const;
    bool ReadPiece(NSysFile& file, bool apply = true);
};
