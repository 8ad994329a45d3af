#pragma once

#include <cstdint>

#include "AI/SharedRandom.h"

class PlayerHoldings;
class PlayerTurn;
class TurnEngine;
class World;
class WorldPlayer;

// What a wheel spin does to the game. The world draws the segment when the
// spin dialog is made; the dialog keeps the segment's outcome code and, once
// its time is up, ends the spin here exactly once. Every machine of a network
// game runs its own spin, so everything here happens on each of them (drops
// and chases decide for themselves whether this machine acts).
class WheelOutcome {
public:
    // No outcome: a segment outside the wheel.
    static constexpr int32_t kNone = -1;

    // The outcome code of wheel segment 0-11; kNone for any other segment.
    static int32_t ForSegment(SharedRandom::Wheel wheel, int32_t segment) noexcept;

    explicit WheelOutcome(World& world) noexcept : m_world(world) {}

    // The end of a spin whose dialog has just been hidden: the dog follows the
    // current player again, the outcome takes effect, and after a fun spin the
    // player's pending-spin mark is cleared.
    void EndSpin(SharedRandom::Wheel wheel, int32_t outcome);
    // The outcome's effect on the current player and its turn; a code outside
    // the wheel's table, or a game without a current player, does nothing.
    void Apply(SharedRandom::Wheel wheel, int32_t outcome);

private:
    void ApplyFun(int32_t outcome, TurnEngine& engine, PlayerHoldings& player);
    // True when the outcome clears the pending-spin mark.
    bool ApplyChaos(int32_t outcome, TurnEngine& engine, WorldPlayer& player);
    // The villain chase, run by the machine that acts for the player; any
    // other machine of a network game only pauses.
    void StartChase(TurnEngine& engine, PlayerTurn& player);
    // One common piece, the first filled of slots 1-3 from a drawn start.
    void DropCommonPiece(PlayerHoldings& player);
    static void ClearPendingSpin(PlayerTurn& player);

    World& m_world;
};
