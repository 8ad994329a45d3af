#pragma once

#include <cstdint>
#include <vector>

#include "AI/Brain.h"
#include "AI/TurnBudget.h"

class Brain;
class Mobile_AI;
class NSysFile;
class RufkinObject;
class TurnState;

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
    // False when the player could take no more.
    virtual bool AddSnacks(int32_t delta) = 0;
    // Stores the count and shows it on the bottom bar.
    virtual void SetSnacks(int32_t count) = 0;
    // Starts for the area's manhole.
    virtual void GoToManhole() = 0;
    virtual void DropTrapComponent(int32_t slot, bool remote) = 0;
    // Drops every filled trap slot, 0 to 3.
    virtual void DropAllTrapComponents(bool remote) = 0;
    virtual void AskCurrentSuspect(int32_t suspect) = 0;
    // Move points and time 0 for the chase.
    virtual void EnterChase() = 0;
    virtual void MarkExplored(int32_t area) = 0;
    // Height above the ground, in pixels.
    virtual int32_t HeightOffset() const = 0;

    // Where a player walks to before a manhole, with the animations of its
    // way down and up; where it comes out, and whether that tile was blocked.
    struct ManholeApproach {
        int32_t x = 0;
        int32_t y = 0;
        int32_t entryAnimation = 0;
        int32_t exitAnimation = 0;
    };
    struct ManholeExit {
        int32_t x = 0;
        int32_t y = 0;
        bool blocked = false;
    };

    // The character object as a mover.
    virtual Mobile_AI* Mobile() = 0;
    // The character (0-3) that the player plays.
    virtual int32_t Slot() const = 0;
    // The clue table.
    virtual void AddClue(int32_t clue) = 0;
    // The clues found, in clue-table order.
    virtual std::vector<int32_t> FoundClues() const = 0;
    // Spots where a dynamic seed was placed for the player.
    virtual void AddClueHotspot(int32_t spot, int32_t area) = 0;
    virtual void AddSnackHotspot(int32_t spot, int32_t area) = 0;
    // The trap slots: false when the component could not be taken. index is
    // the component's place in the area, where a drop puts it back.
    virtual bool AddTrapComponent(int32_t id, int32_t index) = 0;
    // A rare piece with both of its common pieces.
    virtual bool HasCompleteTrap() const = 0;
    virtual bool HasRarePiece() const = 0;
    // The component id in a trap slot, -1 when empty.
    virtual int32_t ComponentInSlot(int32_t slot) const = 0;
    virtual bool HasComponent(int32_t id) const = 0;
    // The sample of voice line n.
    virtual int32_t VoiceSample(int32_t n) = 0;
    virtual ManholeApproach ManholeApproachPoint(const RufkinObject& manhole) = 0;
    virtual ManholeExit ManholeExitPoint(const RufkinObject& manhole) = 0;
    // Walking to the manhole's point.
    virtual void SetGoingToManhole(int32_t x, int32_t y) = 0;
    // The player left the area by a manhole (the arrival comes out of one).
    virtual bool CameByManhole() const = 0;
    virtual void SetCameByManhole(bool came) = 0;
    // Tells the other machines where the player walks.
    virtual void SendMoveTo(int32_t x, int32_t y) = 0;
    virtual void StopTurnClock() = 0;
    // A computer player's chase, decided at once.
    virtual void EndChase() = 0;
    // Clears a computer player's queue of actions.
    virtual void ResetBrain() = 0;

    // Made by the game controller: the character (seat) it plays (the
    // previous one is returned), and its brain by the seat's kind (0-2 a
    // computer's, any other none).
    virtual int32_t SetSlot(int32_t slot) = 0;
    virtual void CreateBrain(int32_t kind, const BrainMaker& maker) = 0;
    // A computer player's brain decides with the game's turn engine.
    virtual void SetBrainEngine(TurnState* engine) = 0;
    // The area the player was last placed in (14: none yet).
    virtual int32_t GetRouteArea() const = 0;
    virtual void SetRouteArea(int32_t area) = 0;
    // Another player gave it a chaos spin; the turn start reads and clears it.
    virtual bool IsChaosSpinPending() const = 0;
    virtual void ClearChaosSpinPending() = 0;

    // The player's piece of a saved game and of the synch stream. A read
    // checks the whole piece before anything changes: false, with the player
    // unchanged, for a short piece or a value out of range. A player that is
    // in no world reads and writes alike, so a load can check a file first.
    [[nodiscard]] virtual bool Save(NSysFile& file) = 0;
    [[nodiscard]] virtual bool Load(NSysFile& file) = 0;
    [[nodiscard]] virtual bool WriteSynch(NSysFile& file) = 0;
    [[nodiscard]] virtual bool ReadSynch(NSysFile& file) = 0;
    // Reads the synch piece as ReadSynch does and changes nothing: whether
    // ReadSynch would take it.
    [[nodiscard]] virtual bool CheckSynch(NSysFile& file) const = 0;
    // A saved game has no place of its own for the dog's owner, which the
    // game controller keeps: the owner's piece records it. The controller
    // marks each player before a save and reads the marks after a load.
    virtual void MarkDogOwner(bool owner) = 0;
    virtual bool IsMarkedDogOwner() const = 0;

    // The turn phases and the chase.
    virtual void StartTurnClock() = 0;
    // The player walks to a remembered hotspot.
    virtual bool GetArrivalFlag() const = 0;
    virtual bool HasLostTurn() const = 0;
    // A computer player's brain; null for a human (and on a network client).
    virtual Brain* GetBrain() const = 0;
    // The single-player villain check at the start of a turn; true when the
    // phantom shows.
    virtual bool RollPhantom() = 0;
    // A computer player gives another player a chaos spin.
    virtual void AssignChaosSpin() = 0;
    // The idle voice counts its time afresh.
    virtual void RestartIdleTimer() = 0;
    // Back to where the chase found it (its return point), standing.
    virtual void ReturnToChaseStart() = 0;
    // A computer player's fun-wheel decision at the start of its turn.
    virtual void FunWheelHook() = 0;
};
