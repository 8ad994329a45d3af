#pragma once

#include <array>
#include <cstdint>

#include "World/GamePoint.h"

// The circuit run around the chase layer's centre while the villain chases:
// four corners visited in order. The leg is kept by the caller (one for all
// players of a game controller) and starts again at 0 whenever a runner
// stops running.
class ChaseCircuit {
public:
    struct Walk {
        bool start = false;
        int32_t x = 0;
        int32_t y = 0;
    };

    // Where the chase's stage puts the player and the villain, from the centre.
    static constexpr GamePoint kPlayerStart = {-400, -96};
    static constexpr GamePoint kVillainStart = {-464, -96};

    // The walk that a runner at (x, y) starts now on the circuit around
    // (cx, cy), if any; the leg moves on with it.
    static Walk Step(int32_t& leg, int32_t x, int32_t y, int32_t cx, int32_t cy) noexcept;

    // Every point that a chase around (cx, cy) puts a runner on or sends one
    // to: the two places on the stage, then the walks of the circuit. A walk
    // to a point off the walk grid ends where it starts, and the runner asks
    // for it again the next frame, so a level's chase needs them all on its
    // ground. Sums beyond the int32 range are kept at its ends.
    static std::array<GamePoint, 7> Points(int32_t cx, int32_t cy) noexcept;
};
