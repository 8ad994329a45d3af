#pragma once

#include <cstdint>

// The circuit that players run around the chase layer's origin while the
// villain chases them: four corners visited in order. One leg state serves
// every player of a game controller (each controller has its own); it starts
// again at the first leg whenever a player stops running.
class ChaseCircuit {
public:
    struct Walk {
        bool start = false;
        int32_t x = 0;
        int32_t y = 0;
    };

    int32_t Leg() const noexcept { return m_leg; }
    void Restart() noexcept { m_leg = 0; }
    // The walk that a player at (x, y) starts now on the circuit around
    // (cx, cy), if any; the leg moves on with it.
    Walk Step(int32_t x, int32_t y, int32_t cx, int32_t cy) noexcept;

private:
    int32_t m_leg = 0;
};
