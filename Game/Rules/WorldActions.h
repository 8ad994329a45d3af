#pragma once

#include <cstdint>
#include <vector>

#include "AI/QueuedAction.h"

// The arrivals' animations, visibility changes and voice lines, run one at a
// time in order, and the sound that the running one started.
struct WorldActions {
    std::vector<QueuedAction> queue;
    // The head has been started and runs until its last frame or sound.
    bool started = false;
    int32_t playingSound = QueuedAction::kNoSound;
};
