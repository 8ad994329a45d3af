#pragma once

#include <cstdint>

#include "Base/GameCounts.h"

class AreaRoute;
class RufkinObject;
class SharedRandom;

// A computer player as its brain sees it: what the thinks read of the player
// and of the game around it, and the goals they leave. The player class
// implements it; the route table and the clue-table queries that follow from
// the primitives are written here once.
class BrainPlayer {
public:
    static constexpr int32_t kMaxSnacks = 6;
    // Beliefs of the suspect memory; kBeliefUnknown for a player without one.
    static constexpr int32_t kBeliefCulprit = 0;
    static constexpr int32_t kBeliefInnocentKind1 = 1;
    static constexpr int32_t kBeliefUnknown = 3;

    // The log name of player slot 0-3 ("" for any other).
    static const char* PlayerName(int32_t slot) noexcept;

    // The next area on the way from area from to area to, appended to route:
    // true when a hop was appended. False for from = to; any id outside 0-8
    // appends nothing (true, so that a caller's goal ends on the next step).
    static bool RouteNextHop(int32_t from, int32_t to, AreaRoute& route);

    // Slot 0-3 of the player.
    virtual int32_t Slot() const = 0;
    // The budget: move points, milliseconds of a timed turn; snacks 0-6.
    virtual int8_t MovePoints() const = 0;
    virtual int32_t TimeLeft() const = 0;
    virtual int32_t Snacks() const = 0;

    // Known clues of suspect 0-5 (0 for any other).
    virtual int32_t ClueCount(int32_t suspect) const = 0;
    // The memory's belief of suspect 0-5; kBeliefUnknown without one.
    virtual int32_t Belief(int32_t suspect) const = 0;
    virtual void SetAskedSuspect(int32_t suspect) = 0;

    // Trap slots.
    virtual bool HasRarePiece() const = 0;
    virtual bool HasCommonPieces() const = 0;
    virtual bool HasCompleteTrap() const = 0;
    virtual bool IsInTrapArea() const = 0;
    // The area in which a rare piece that this player dropped lies, kNoArea
    // when none is remembered; Forget clears it.
    virtual int32_t DroppedRarePieceArea() const = 0;
    virtual void ForgetDroppedRarePiece() = 0;

    // Where the player is and where it heads.
    virtual int32_t PlayerArea() const = 0;
    // A trap piece that the player still needs lies in another area, where
    // looking for it would lead.
    virtual bool NeedsPieceElsewhere() const = 0;
    virtual void SetGoalArea(int32_t area) = 0;
    virtual AreaRoute& Route() = 0;
    virtual bool IsSuspectInArea() const = 0;
    // The suspect of the player's area, kNoSuspect when none.
    virtual int32_t AreaSuspect() const = 0;
    // The belief of the suspect here. The thinks judge "a suspect here" by
    // it: judged by the last asked suspect instead, a player who once asked
    // the believed culprit would leave every area for ever, since only
    // asking changes the asked suspect.
    int32_t BeliefHere() const { return Belief(AreaSuspect()); }

    // What the player's area offers.
    virtual bool HasSnackHotspotHere() const = 0;
    virtual bool HasClueHotspotHere() const = 0;
    virtual bool AnySeededObjectHere() const = 0;
    // Null when no interactive object here holds a seed for the player.
    virtual RufkinObject* NearestSeededObject(int32_t& index) const = 0;
    // The player's area holds any good or bad seed for it.
    virtual bool AreaHoldsSeeds() const = 0;
    virtual RufkinObject* RarePieceInArea() const = 0;
    virtual RufkinObject* NeededComponentInArea() const = 0;
    // The approximate distance from the player to the object.
    virtual int32_t DistanceTo(const RufkinObject& object) const = 0;

    // The pending pick: with none pending, the game's pick check makes the
    // object the pending pick (true when it did).
    virtual bool TryPick(RufkinObject* object) = 0;
    virtual void ClearPendingPick() = 0;

    // The game around the player.
    virtual int32_t Culprit() const = 0;
    virtual int32_t Difficulty() const = 0;
    virtual bool SeatHoldsPlayer(int32_t seat) const = 0;
    virtual SharedRandom& Random() = 0;

    // Appends a goal code to the action queue; false when it is full.
    virtual bool PushGoal(int32_t code) = 0;
    // The sound of a pushed goal (sample 0).
    virtual void PlayGoalSample() = 0;

    // The first suspect of whom three clues are known, kNoSuspect for none.
    int32_t FirstSuspectWithThreeClues() const;
    bool HasTwoClues(int32_t suspect) const;
    // The clue count that the snack rules weigh: of the first suspect believed
    // to be the culprit, else the largest of all.
    int32_t PolicyClueCount() const;
    // The snack rule with one snack less (enough snacks to set the trap).
    bool HasSnacksForTrap() const;

protected:
    ~BrainPlayer() = default;
};
