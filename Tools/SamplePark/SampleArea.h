#pragma once

#include <cstdint>
#include <vector>

#include "Base/GameCounts.h"

class ObjectTypeSource;
class WorldContainer;

// The level of one of the nine areas of the sample park. Every area is a
// floor of 64 x 40 walk tiles, laid out alike: the fair fills the west 40
// tiles, and the ground east of it is there for the chase, whose circuit runs
// from 29 tiles west of its start to 29 tiles east of it.
//
// - 25 interactive objects (the seeded spots) in five rows of five;
// - an area sign for each neighbour reached on foot, at the middle of the west
//   edge and of the fair's east side, each with the entry start tile of its
//   neighbour beside it and a chase exit to it; a manhole in the areas whose
//   last neighbour is reached through it (0 with 8, 2 with 6);
// - two generic start tiles, a suspect start tile and four go-to points for
//   the suspect's walks;
// - 12 trap component start tiles along the north edge and 4 red herring
//   start tiles along the south edge (the seeding puts at most 10 and 3);
// - the chase stage: its start, its two points and its 16 light-up tiles;
// - a lamp post by the first booth, and a second one in even areas.
class SampleArea {
public:
    static constexpr int32_t kWidthTiles = 64;
    static constexpr int32_t kHeightTiles = 40;
    static constexpr int32_t kTileSize = 16;
    static constexpr int32_t kInteractiveObjects = 25;
    static constexpr int32_t kStartTiles = 2;
    static constexpr int32_t kGoToPoints = 4;
    static constexpr int32_t kTrapStartTiles = 12;
    static constexpr int32_t kRedHerringStartTiles = 4;
    static constexpr int32_t kChaseTiles = 16;

    // The park's map is the game's own (AreaNeighbours): in a manhole area the
    // last neighbour is reached through the manhole, the others by signs.
    static bool HasManhole(int32_t area);
    // The neighbours that an area sign leads to.
    static std::vector<int32_t> SignDestinations(int32_t area);

    // Places the area's objects into an empty world, their types from source
    // (the park's types, SampleTypes); false when one cannot be made.
    static bool Build(int32_t area, WorldContainer& world, ObjectTypeSource& source);
};
