#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Base/GameCounts.h"
#include "World/GamePoint.h"

// The area in play and its loading: which area, whether the frame loop has
// reported it loaded, the loading screen's seat and the calls around the
// next load, and the points the area's suspect walks between.
struct WorldAreaState {
    int32_t current = kNoArea;
    bool loaded = false;
    int32_t loadScreenSeat = kNoPlayer;
    // Run around the next area load only; null for none.
    std::function<void()> beforeLoad;
    std::function<void()> afterLoad;
    // Kept past an unload: only the next set-up replaces them.
    std::vector<GamePoint3> goToPoints;
};
