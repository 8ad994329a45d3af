#pragma once

#include <cstdint>

class AreaNeighbours;

// What the characters read of the park's seeding, and the one change they
// make to it: areas 0-8 (14 none), seats 0-3, suspects 0-5 (6 none). The
// game's seeding implements it.
class SeedingView {
public:
    // The suspect seeded in an area.
    virtual int32_t AreaSuspect(int32_t area) const = 0;
    virtual int32_t Culprit() const noexcept = 0;
    // The area where a trap component starts.
    virtual int32_t AreaOfComponent(int32_t id) const = 0;
    // 14, without a draw, when the seat is in no area.
    virtual int32_t RandomNeighbourOfPlayer(int32_t seat, bool manholeAllowed) = 0;
    // The kind of spot k of a seat's world in an area (a SeededSpot kind).
    virtual int32_t SpotKind(int32_t seat, int32_t area, int32_t k) const = 0;
    virtual bool HasSeeds(int32_t area, int32_t seat) const = 0;
    virtual const AreaNeighbours& Neighbours(int32_t area) const = 0;
    // A seed that another machine placed; false, changing nothing, for an
    // area, seat (or one without a world), spot, kind (0-4) or clue out of range.
    virtual bool SetSpot(int32_t area, int32_t seat, int32_t k, int32_t kind, int32_t clue) = 0;

protected:
    ~SeedingView() = default;
};
