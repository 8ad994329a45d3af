#pragma once

#include <cstdint>

#include "AI/SharedRandom.h"

class CommandLineOptions;
class GameInstance;
class TurnBudget;
class TurnDisplay;

// The running game as the turn engines and the shared draws see it; the game
// controller implements it. Everything machine-wide comes from here, never
// from the process's singletons, so one process can hold several machines.
class TurnContext {
public:
    virtual ~TurnContext() = default;

    // The player at seat 0-3; null for any other seat or an empty one.
    virtual TurnBudget* PlayerAt(int32_t seat) = 0;
    virtual bool DialogCurrent() const = 0;
    virtual bool ChaseRunning() const = 0;
    // A pick of the current player waits to be carried out.
    virtual bool PickPending() const = 0;
    virtual void ClearPick() = 0;
    virtual TurnDisplay& Display() = 0;
    // Network play: this machine hosts the session; its own human seat.
    virtual bool IsHost() const = 0;
    virtual int32_t OwnSeat() const = 0;
    // Game events sent to the peers only, not carried out here.
    virtual void PostPlayerTime(int32_t ms) = 0;
    virtual void PostWheelResult(SharedRandom::Wheel wheel, int32_t segment) = 0;
    // This machine's setup record, options and generator.
    virtual const GameInstance& Setup() const = 0;
    virtual const CommandLineOptions& Options() const = 0;
    virtual SharedRandom& Random() = 0;

    bool IsNetworkGame() const;
    // Whether this machine decides for seat: always outside network games;
    // in one, for its own seat, and on the host for a computer player.
    bool DecidesFor(int32_t seat);
};
