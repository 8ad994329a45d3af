#pragma once

#include <cstdint>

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

    // The walk that a runner at (x, y) starts now on the circuit around
    // (cx, cy), if any; the leg moves on with it.
    static Walk Step(int32_t& leg, int32_t x, int32_t y, int32_t cx, int32_t cy) noexcept;
};
