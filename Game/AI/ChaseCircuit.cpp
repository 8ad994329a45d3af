#include "AI/ChaseCircuit.h"

#include "AI/GridTiles.h"

ChaseCircuit::Walk ChaseCircuit::Step(int32_t& leg, int32_t x, int32_t y, int32_t cx, int32_t cy) noexcept
{
    // A corner counts as reached within 16 pixels. The centre comes from
    // level data: the sums are taken wide and walks kept in range.
    constexpr int64_t kNear = 16;
    const int64_t px = x;
    const int64_t py = y;
    const int64_t ox = cx;
    const int64_t oy = cy;
    const auto walk = [](int64_t tx, int64_t ty) { return Walk{true, GridTiles::Saturate(tx), GridTiles::Saturate(ty)}; };
    switch (leg) {
    case 0:
        leg = 3;
        return walk(ox + 473, oy - 96);
    case 3:
        if (px + kNear >= ox + 473 && py + kNear >= oy - 96) {
            leg = 5;
            return walk(ox + 473, oy + 224);
        }
        break;
    case 5:
        if (px + kNear >= ox + 473 && py + kNear >= oy + 224) {
            leg = 7;
            return walk(ox - 384, oy + 224);
        }
        break;
    case 7:
        if (px - kNear <= ox - 384 && py - kNear <= oy + 224) {
            leg = 1;
            return walk(ox - 400, oy - 96);
        }
        break;
    case 1:
        if (px - kNear <= ox - 400 && py - kNear <= oy - 96) {
            leg = 3;
            return walk(ox + 464, oy - 96);
        }
        break;
    default:
        leg = 0;
        break;
    }
    return {};
}
