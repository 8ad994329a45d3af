/*
 * Lets a brain run against a player whose whole situation is set by assigning members. Queries
 * read those members back, and the setters a brain calls write to them too, so a test can check
 * the outcome afterwards. A pick goes through one pending slot that stays taken until it is
 * cleared. Route and Random hand out the member objects themselves, so what a brain does to them
 * lasts between calls.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "AI/AreaRoute.h"
#include "AI/BrainPlayer.h"
#include "AI/SharedRandom.h"
#include "Base/CommandLineOptions.h"

// A computer player for brain tests: every query is a plain member, and the
// goals pushed, the goal samples and the picks are recorded. The pick check
// accepts while pickAccepted holds; objects are as far as distances says
// (1000 when absent).
class FakeBrainPlayer : public BrainPlayer {
public:
    int32_t Slot() const override { return slot; }
    int8_t MovePoints() const override { return movePoints; }
    int32_t TimeLeft() const override { return timeLeft; }
    int32_t Snacks() const override { return snacks; }
    int32_t ClueCount(int32_t suspect) const override;
    int32_t Belief(int32_t suspect) const override;
    void SetAskedSuspect(int32_t suspect) override { askedSuspect = suspect; }
    bool HasRarePiece() const override { return rarePieceHeld; }
    bool HasCommonPieces() const override { return commonPiecesHeld; }
    bool HasCompleteTrap() const override { return completeTrap; }
    bool IsInTrapArea() const override { return inTrapArea; }
    int32_t DroppedRarePieceArea() const override { return droppedRareArea; }
    // Overwrites the area the test set, so DroppedRarePieceArea answers kNoArea from then on.
    void ForgetDroppedRarePiece() override { droppedRareArea = kNoArea; }
    int32_t PlayerArea() const override { return area; }
    bool NeedsPieceElsewhere() const override { return pieceElsewhere; }
    void SetGoalArea(int32_t goal) override { goalArea = goal; }
    AreaRoute& Route() override { return route; }
    bool IsSuspectInArea() const override { return suspectHere; }
    // With the defaults this is kNoSuspect although areaSuspect is 0, because suspectHere is
    // false.
    int32_t AreaSuspect() const override { return suspectHere ? areaSuspect : kNoSuspect; }
    bool HasSnackHotspotHere() const override { return snackHotspot; }
    bool HasClueHotspotHere() const override { return clueHotspot; }
    // Follows nearest, as NearestSeededObject does; AreaHoldsSeeds reads the separate seeds flag,
    // so a test that wants both must set both.
    bool AnySeededObjectHere() const override { return nearest != nullptr; }
    RufkinObject* NearestSeededObject(int32_t& index) const override;
    bool AreaHoldsSeeds() const override { return seeds; }
    RufkinObject* RarePieceInArea() const override { return rarePiece; }
    RufkinObject* NeededComponentInArea() const override { return neededPiece; }
    int32_t DistanceTo(const RufkinObject& object) const override;
    bool TryPick(RufkinObject* object) override;
    // Frees the slot for the next TryPick; the entry in picks stays.
    void ClearPendingPick() override { pendingPick = nullptr; }
    int32_t Culprit() const override { return culprit; }
    int32_t Difficulty() const override { return difficulty; }
    bool SeatHoldsPlayer(int32_t seat) const override;
    SharedRandom& Random() override { return random; }
    bool PushGoal(int32_t code) override;
    void PlayGoalSample() override { ++samples; }

    int32_t slot = 0;
    int8_t movePoints = 3;
    int32_t timeLeft = 60000;
    int32_t snacks = 0;
    std::array<int32_t, kSuspects> clues{};
    // Belief gives these for a valid suspect and kBeliefUnknown for one out of range.
    std::array<int32_t, kSuspects> beliefs{3, 3, 3, 3, 3, 3};
    int32_t askedSuspect = kNoSuspect;
    bool rarePieceHeld = false;
    bool commonPiecesHeld = false;
    bool completeTrap = false;
    bool inTrapArea = false;
    int32_t droppedRareArea = kNoArea;
    int32_t area = 0;
    bool pieceElsewhere = false;
    int32_t goalArea = kNoArea;
    AreaRoute route;
    bool suspectHere = false;
    // Who the suspect here is, when suspectHere.
    int32_t areaSuspect = 0;
    bool snackHotspot = false;
    bool clueHotspot = false;
    bool seeds = false;
    RufkinObject* nearest = nullptr;
    RufkinObject* rarePiece = nullptr;
    RufkinObject* neededPiece = nullptr;
    // Keyed by address, so DistanceTo matches the very object, not one with equal contents.
    std::map<const RufkinObject*, int32_t> distances;
    bool pickAccepted = true;
    RufkinObject* pendingPick = nullptr;
    // Every object that the pick check accepted, in order.
    std::vector<RufkinObject*> picks;
    int32_t culprit = 0;
    int32_t difficulty = 1;
    std::array<bool, kSeats> seats{true, true, true, true};
    CommandLineOptions options;
    // Built from options, which must stay declared above it: members are initialised in the order
    // of their declaration.
    SharedRandom random{options};
    // A test may fill this beforehand; with ten entries the next PushGoal fails.
    std::vector<int32_t> goals;
    int32_t samples = 0;
};
