#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Base/GameCounts.h"

class NSysFile;
class Player_AI;
class TurnState;

// What a computer player decides with: its player's goals, its snack and
// chaos spin policies and its piece of the saved game. The brain classes
// derive from it; a brain keeps no pointer but to its player and the turn
// engine, and draws every chance from the shared generator, so that every
// machine of a network game decides alike.
class Brain {
public:
    virtual ~Brain() = default;

    virtual bool IsSmart() const = 0;
    virtual bool IsMedium() const = 0;
    virtual bool IsEasy() const = 0;
    // Whether to spin the fun wheel with a snack at the start of a turn.
    virtual bool WantsFunWheel() = 0;
    // Whether to spend a snack instead of spinning the chaos wheel.
    virtual bool SpendsSnackOnChaos() = 0;
    virtual bool SnackPolicy() = 0;
    // The seat to give a chaos spin, kNoPlayer for none.
    virtual int32_t ChaosTarget() = 0;
    // Queues the next goal by move points or by milliseconds left.
    virtual void ThinkPoints() = 0;
    virtual void ThinkTime() = 0;
    // The player accused the wrong suspect (value 0).
    virtual void OnWrongAccusation(uint8_t value) = 0;
    virtual void SetPlayer(Player_AI* player) = 0;
    virtual void SetEngine(TurnState* engine) = 0;
    // The brain's piece of its player's saved-game piece; false on a failing
    // file or a bad piece (a refused piece changes nothing).
    [[nodiscard]] virtual bool Save(NSysFile& file) = 0;
    [[nodiscard]] virtual bool Load(NSysFile& file) = 0;
    // The player at seat gave this brain's player a chaos spin.
    virtual void RecordChaosAssigner(int32_t seat) = 0;
};

// Makes the brain of a player kind (0 smart, 1 medium, 2 easy) for player;
// null for any other kind.
using BrainMaker = std::function<std::unique_ptr<Brain>(int32_t kind, Player_AI& player)>;
