#pragma once

#include "Rules/NetworkTurnEngine.h"
#include "Rules/TimedTurnsEngine.h"

// The timed rules in a network game; the budget of any player, human or
// computer, is checked on the machine that decides for it.
class MultiTimedTurnEngine : public NetworkTurnEngine<TimedTurnsEngine> {
public:
    using NetworkTurnEngine::NetworkTurnEngine;

    void CheckBudget() override;
};
