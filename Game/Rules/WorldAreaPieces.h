#pragma once

#include <vector>

class RufkinObject;

// The current area's trap components and red herrings, made from the seeding
// as the area loads (not reported by its level objects), in seeding order:
// an index in a pick names its object here. They go with the area's objects.
struct WorldAreaPieces {
    std::vector<RufkinObject*> trapComponents;
    std::vector<RufkinObject*> redHerrings;
};
