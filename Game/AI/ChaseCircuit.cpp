#include "AI/ChaseCircuit.h"

#include "AI/GridTiles.h"

namespace {

// The circuit's walks, from the centre: out along the stage's row, down the
// far side, back along the near side and up to the stage; the last walk back
// along the row stops a little short of the first corner.
constexpr GamePoint kFarTop = {473, -96};
constexpr GamePoint kFarBottom = {473, 224};
constexpr GamePoint kNearBottom = {-384, 224};
constexpr GamePoint kNearTop = {-400, -96};
constexpr GamePoint kFarTopAgain = {464, -96};

// The point at offset from the centre; the centre comes from level data, so
// the sum is taken wide and kept in range.
GamePoint From(int64_t cx, int64_t cy, GamePoint offset) noexcept
{
    return {GridTiles::Saturate(cx + offset.x), GridTiles::Saturate(cy + offset.y)};
}

}  // namespace

ChaseCircuit::Walk ChaseCircuit::Step(int32_t& leg, int32_t x, int32_t y, int32_t cx, int32_t cy) noexcept
{
    // A corner counts as reached within 16 pixels.
    constexpr int64_t kNear = 16;
    const int64_t px = x;
    const int64_t py = y;
    const int64_t ox = cx;
    const int64_t oy = cy;
    const auto walk = [&](GamePoint offset) {
        const GamePoint to = From(ox, oy, offset);
        return Walk{true, to.x, to.y};
    };
    switch (leg) {
    case 0:
        leg = 3;
        return walk(kFarTop);
    case 3:
        if (px + kNear >= ox + kFarTop.x && py + kNear >= oy + kFarTop.y) {
            leg = 5;
            return walk(kFarBottom);
        }
        break;
    case 5:
        if (px + kNear >= ox + kFarBottom.x && py + kNear >= oy + kFarBottom.y) {
            leg = 7;
            return walk(kNearBottom);
        }
        break;
    case 7:
        if (px - kNear <= ox + kNearBottom.x && py - kNear <= oy + kNearBottom.y) {
            leg = 1;
            return walk(kNearTop);
        }
        break;
    case 1:
        if (px - kNear <= ox + kNearTop.x && py - kNear <= oy + kNearTop.y) {
            leg = 3;
            return walk(kFarTopAgain);
        }
        break;
    default:
        leg = 0;
        break;
    }
    return {};
}

std::array<GamePoint, 7> ChaseCircuit::Points(int32_t cx, int32_t cy) noexcept
{
    std::array<GamePoint, 7> points{};
    const GamePoint offsets[] = {kPlayerStart, kVillainStart, kFarTop, kFarBottom, kNearBottom, kNearTop, kFarTopAgain};
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = From(cx, cy, offsets[i]);
    return points;
}
