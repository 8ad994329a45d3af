#pragma once

#include <array>

#include "Base/GameCounts.h"

class WorldDog;
class WorldPlayer;
class WorldSuspect;
class WorldVillain;

// The game's characters by role. The objects are the area container's (or,
// between areas, the game's, which deletes them when it clears); these are
// links only. The dog's link goes with each area, the others stay.
struct WorldCast {
    std::array<WorldPlayer*, kSeats> players{};
    std::array<WorldSuspect*, kSuspects> suspects{};
    WorldDog* dog = nullptr;
    WorldVillain* villain = nullptr;
};
