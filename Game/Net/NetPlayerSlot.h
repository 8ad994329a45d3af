#pragma once

#include <cstdint>

#include "Sys/NSysString.h"

// One of the four seats of a network session (index = character): the
// transport's id of the player holding it, -1 when free, and that player's
// name.
struct NetPlayerSlot {
    static constexpr int32_t kFree = -1;

    int32_t id = kFree;
    NSysString name;
};
