/*
 * Checks the search for a free walk-grid tile near a point, the character memory a world keeps,
 * and the lookup of the villain and dog classes. The search tests share one small grid and one
 * object: Found() turns the returned world point into a grid tile, and tiles are blocked between
 * calls to push the search onwards. The captured log tells a real find from the fallback, which
 * writes a line.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Rules/World.h"
#include "Support/LogCapture.h"
#include "Support/TestMachine.h"
#include "World/RufkinObject.h"
#include "World/WalkGrid.h"

namespace {

constexpr int32_t kTile = WalkGrid::kTileSize;

// A walk grid of 5 by 5 tiles whose origin is tile (2, 2), and an object of
// one tile in the world.
class NearestFreeTile : public ::testing::Test {
protected:
    NearestFreeTile()
    {
        // The last corner names tile 6 and still belongs to the grid, so tiles 2 to 6 give five on
        // each axis.
        grid().Build(&world(), 2 * kTile, 2 * kTile, 6 * kTile, 6 * kTile);
        object = new RufkinObject;
        world().AddObject(object);
        object->ComputeFootprint();
    }

    TestWorld& world() { return *m.world; }
    WalkGrid& grid() { return *world().GetWalkGrid(); }
    // The grid tile of a point that the search returned.
    std::pair<int32_t, int32_t> Found(int32_t x, int32_t y)
    {
        const GamePoint point = world().NearestFreeTile(*object, x, y);
        // The search must return a tile's corner; otherwise the division below would hide a stray
        // offset.
        EXPECT_EQ(point.x % kTile, 0);
        EXPECT_EQ(point.y % kTile, 0);
        return {point.x / kTile - 2, point.y / kTile - 2};
    }

    TestMachine m;
    RufkinObject* object = nullptr;
};

TEST_F(NearestFreeTile, SearchesGrowingSquaresFromTheLargestTileDownAndEndsOnAFullGrid)
{
    using Tile = std::pair<int32_t, int32_t>;
    // Around grid tile (2, 2): the 3 x 3 square, centre included, then the
    // ring of the 5 x 5 square, x and within it y from the largest down.
    const std::vector<Tile> order{
        {3, 3}, {3, 2}, {3, 1}, {2, 3}, {2, 2}, {2, 1}, {1, 3}, {1, 2}, {1, 1}, {4, 4}, {4, 3}, {4, 2}, {4, 1},
        {4, 0}, {3, 4}, {3, 0}, {2, 4}, {2, 0}, {1, 4}, {1, 0}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0},
    };
    // With 16-unit tiles this is 73, and 73 / 16 - 2 gives grid tile 2; the odd 9 and 15 must not
    // affect the result.
    const int32_t x = 4 * kTile + 9;
    const int32_t y = 4 * kTile + 15;
    for (const Tile& tile : order) {
        EXPECT_EQ(Found(x, y), tile);
        // Blocking the tile just found forces the next pass on to its successor, and after the
        // last pass the whole grid is full.
        grid().AddBits(tile.first, tile.second, WalkGrid::kBlockAlways);
    }
    LogCapture log;
    EXPECT_EQ(Found(x, y), (Tile{2, 2}));
    EXPECT_EQ(log.Text(), "No free tile near 73,79 -- using the point itself\n");
}

TEST_F(NearestFreeTile, PointsOffTheGridAndEmptyGridsEnd)
{
    using Tile = std::pair<int32_t, int32_t>;
    // Ten tiles left of the grid: the first square to reach it is searched.
    EXPECT_EQ(Found(-8 * kTile, 3 * kTile), (Tile{0, 4}));
    // The start lies beyond the far corner, at grid tile (18, 18), so the largest tile in both
    // axes comes first.
    EXPECT_EQ(Found(20 * kTile, 20 * kTile), (Tile{4, 4}));
    {
        LogCapture log;
        grid().AddBits(4, 4, WalkGrid::kBlockAlways);
        grid().AddBits(0, 4, WalkGrid::kBlockAlways);
        EXPECT_EQ(Found(20 * kTile, 20 * kTile), (Tile{4, 3}));
        // The extreme coordinates must neither overflow nor keep the search running; with (0, 4)
        // blocked, the next lower y in column 0 is found.
        EXPECT_EQ(Found(INT_MIN, INT_MAX), (Tile{0, 3}));
        EXPECT_EQ(log.Text(), "");
    }
    grid().Clear();
    LogCapture log;
    const GamePoint point = world().NearestFreeTile(*object, 100, 37);
    // With no tiles left, the point is only rounded down to its own tile: 100 becomes 6 * 16 and
    // 37 becomes 2 * 16.
    EXPECT_EQ(point.x, 96);
    EXPECT_EQ(point.y, 32);
    EXPECT_EQ(log.Text(), "No free tile near 100,37 -- using the point itself\n");
}

TEST(WorldCharacterMemory, EachGameStartsAfreshAndALoadForgetsTheLastGame)
{
    TestMachine first;
    TestMachine second;
    // Written through the reference that Memory() returns, so the second world, which already
    // exists, would show any state shared between games.
    first.world->Memory() = {3, 5, 9};
    EXPECT_EQ(second.world->Memory().lastPhantomArea, kNoArea);
    EXPECT_EQ(second.world->Memory().villainCircuitLeg, 0);
    EXPECT_EQ(second.world->Memory().dogFollowDistance, 8u);
    first.world->ResetForLoad();
    EXPECT_EQ(first.world->Memory().lastPhantomArea, kNoArea);
    EXPECT_EQ(first.world->Memory().villainCircuitLeg, 0);
    EXPECT_EQ(first.world->Memory().dogFollowDistance, 8u);
}

TEST(WorldClasses, TheVillainAndTheDogAreMadeByTheirLevelClassNames)
{
    // The lookups below need the classes registered first.
    World::RegisterObjectClasses();
    const NSysClassInfo* villain = WorldContainer::FindObjectClass("ClassTypeVillian");
    const NSysClassInfo* dog = WorldContainer::FindObjectClass("ClassTypeRufkin");
    ASSERT_NE(villain, nullptr);
    ASSERT_NE(dog, nullptr);
    EXPECT_STREQ(villain->name, "Villian_AI");
    EXPECT_STREQ(dog->name, "Rufkin_AI");
    NSysObject* made = dog->CreateObject(2);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassRecord()->name, "Rufkin_AI");
    delete made;
}

}  // namespace
