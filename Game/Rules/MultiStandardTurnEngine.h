#pragma once

#include "Rules/NetworkTurnEngine.h"
#include "Rules/StandardTurnEngine.h"

// The Standard rules in a network game; the budget is checked only on the
// machine that decides for the current player.
class MultiStandardTurnEngine : public NetworkTurnEngine<StandardTurnEngine> {
public:
    using NetworkTurnEngine::NetworkTurnEngine;

    void CheckBudget() override;
};
