#pragma once

#include <memory>

#include "AI/WorldChase.h"
#include "World/GamePoint.h"

// The villain's chase as the game controller holds it: the sequence that
// plays it, whether one runs, and where the current area's chase starts.
struct WorldChaseState {
    // Null only while the game is cleared; made by the services' factory.
    std::unique_ptr<WorldChase> sequence;
    bool running = false;
    // The area's chase point as its level reported it; it stays when the
    // next area reports none.
    GamePoint start;
};
