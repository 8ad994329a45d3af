#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Base/GameInstance.h"
#include "Support/FakeTurnBudget.h"
#include "Support/FakeTurnContext.h"

// One machine's engine in the middle of a turn: a single player at seat 1,
// the turn waiting for an action (state 2), nothing recorded yet.
template <class Engine>
struct TurnInProgress {
    explicit TurnInProgress(int32_t variant, int32_t kind = GameInstance::kindHuman)
        : player(machine.AddPlayer(1, kind))
    {
        machine.setup.SetVariant(variant);
    }

    // Starts the game, enters state 2 with the budget given, and forgets
    // every call made so far.
    Engine& Begin(int8_t movePoints, int32_t timeLeft)
    {
        engine.Start();
        engine.SetState(2);
        player.movePoints = movePoints;
        player.timeLeft = timeLeft;
        player.calls.clear();
        machine.display.calls.clear();
        machine.calls.clear();
        return engine;
    }
    Engine& BeginWithPoints(int8_t movePoints) { return Begin(movePoints, 60000); }
    Engine& BeginWithTime(int32_t timeLeft) { return Begin(3, timeLeft); }

    FakeTurnContext machine;
    FakeTurnBudget& player;
    Engine engine{machine};
};
