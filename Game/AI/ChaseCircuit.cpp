#include "AI/ChaseCircuit.h"

ChaseCircuit::Walk ChaseCircuit::Step(int32_t& leg, int32_t x, int32_t y, int32_t cx, int32_t cy) noexcept
{
    // A corner counts as reached within 16 pixels.
    constexpr int32_t kNear = 16;
    switch (leg) {
    case 0:
        leg = 3;
        return {true, cx + 473, cy - 96};
    case 3:
        if (x + kNear >= cx + 473 && y + kNear >= cy - 96) {
            leg = 5;
            return {true, cx + 473, cy + 224};
        }
        break;
    case 5:
        if (x + kNear >= cx + 473 && y + kNear >= cy + 224) {
            leg = 7;
            return {true, cx - 384, cy + 224};
        }
        break;
    case 7:
        if (x - kNear <= cx - 384 && y - kNear <= cy + 224) {
            leg = 1;
            return {true, cx - 400, cy - 96};
        }
        break;
    case 1:
        if (x - kNear <= cx - 400 && y - kNear <= cy - 96) {
            leg = 3;
            return {true, cx + 464, cy - 96};
        }
        break;
    default:
        leg = 0;
        break;
    }
    return {};
}
