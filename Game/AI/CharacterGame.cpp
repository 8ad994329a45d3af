/*
 * Looks up area names and sorts the offset between two objects into one of eight directions,
 * numbered clockwise on the screen with 2 straight up. The sector test cross-multiplies integers,
 * so it needs no division or floating point.
 */
#include "AI/CharacterGame.h"

#include <array>
#include <cstdlib>

#include "World/IsoObject.h"

namespace {

constexpr std::array<const char*, kAreas> kAreaNames = {
    "FunHouse",   "MidWay",        "LogFlume",     "FerrisWheel", "BumperCars",
    "PirateShip", "RollerCoaster", "MerryGoRound", "MiniWorld",
};

// The ratio of the direction sectors' edges.
constexpr int64_t kSectorSmall = 541;
// 541 / 1306 is about 0.414, the tangent of 22.5 degrees, which makes each sector 45 degrees wide
// and centred on its direction.
constexpr int64_t kSectorLarge = 1306;

}  // namespace

const char* CharacterGame::AreaName(int32_t area) noexcept
{
    return area >= 0 && area < kAreas ? kAreaNames[static_cast<size_t>(area)] : nullptr;
}

int32_t CharacterGame::DirectionBetween(const IsoObject& a, const IsoObject& b) noexcept
{
    const int64_t dx = int64_t{b.GetX()} - a.GetX();
    const int64_t dy = int64_t{b.GetY()} - a.GetY();
    const int64_t ax = std::llabs(dx);
    const int64_t ay = std::llabs(dy);
    // Two objects on the same spot give 2.
    if (dx == 0)
        return dy <= 0 ? 2 : 6;
    if (dx > 0) {
        // For dx 100 and dy 50, 27050 does not exceed 130600, but 65300 exceeds 54100, so the
        // result is 5.
        if (dy > 0)
            return kSectorSmall * dy > kSectorLarge * dx ? 6 : kSectorLarge * dy > kSectorSmall * dx ? 5 : 4;
        if (dy == 0)
            return 4;
        return kSectorLarge * ay < kSectorSmall * dx ? 4 : kSectorSmall * ay < kSectorLarge * dx ? 3 : 2;
    }
    if (dy < 0)
        return kSectorLarge * ax < kSectorSmall * ay ? 2 : kSectorSmall * ax < kSectorLarge * ay ? 1 : 8;
    if (dy == 0)
        return 8;
    return kSectorSmall * ax > kSectorLarge * dy ? 8 : kSectorLarge * ax > kSectorSmall * dy ? 7 : 6;
}
