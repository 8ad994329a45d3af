#pragma once

#include <cstdint>

// Where the game's clues, events, players and suspects were seeded.
class WorldSeeding {
public:
    virtual ~WorldSeeding() = default;

    virtual void Seed() = 0;
    // The start area of seat 0-3.
    virtual int32_t PlayerArea(int32_t seat) const = 0;
    // Places a seed received from the deciding machine.
    virtual void SetSpot(int32_t area, int32_t seat, int32_t index, int32_t kind, int32_t clue) = 0;
    // The suspect id seeded in area 0-8, -1 when none.
    virtual int32_t AreaSuspect(int32_t area) const = 0;
};
