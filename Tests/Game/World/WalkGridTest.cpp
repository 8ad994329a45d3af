/*
 * Checks a walk grid's extents, its blocking answers and its bookkeeping of bits through the
 * public calls alone. Each grid is built first and given bits afterwards, because a later Build or
 * Clear drops them. A null world serves wherever the chase flag plays no part; the one test of
 * that flag builds on a fake world and switches it there.
 */
#include <gtest/gtest.h>

#include "Support/FakeGameWorld.h"
#include "World/WalkGrid.h"

namespace {

struct BuildCase {
    int32_t left, top, right, bottom;
    int32_t originX, originY, width, height;
};

TEST(WalkGrid, BuildTakesInTheEdgeTilesOfAnyBounds)
{
    // The expected values fit tiles of 16 units, with both edge tiles counted: 0 to 320 spans
    // tiles 0 to 20, so the width is 21. Division rounds towards zero, so -8 falls in tile 0,
    // while -40 to -17 spans tiles -2 to -1 and gives a height of 2.
    const BuildCase cases[] = {
        {0, 0, 320, 160, 0, 0, 21, 11},
        // Bounds that start inside a tile still reach the tile of their far edge.
        {8, 8, 32, 40, 0, 0, 3, 3},
        {-8, -40, 40, -17, 0, -2, 3, 2},
        {16, 16, 31, 31, 1, 1, 1, 1},
        // Reversed bounds give an empty grid, in which every tile blocks.
        {100, 0, 0, 100, 6, 0, 0, 0},
    };
    for (const BuildCase& c : cases) {
        WalkGrid grid;
        grid.Build(nullptr, c.left, c.top, c.right, c.bottom);
        // The left bound differs in every row, so printing it names the failing one.
        EXPECT_EQ(grid.GetOriginX(), c.originX) << c.left;
        EXPECT_EQ(grid.GetOriginY(), c.originY) << c.left;
        EXPECT_EQ(grid.GetWidth(), c.width) << c.left;
        EXPECT_EQ(grid.GetHeight(), c.height) << c.left;
    }
    WalkGrid empty;
    empty.Build(nullptr, 100, 0, 0, 100);
    EXPECT_TRUE(empty.IsBlocked(0, 0));
}

TEST(WalkGrid, BitsBlockByTheChaseFlag)
{
    FakeGameWorld world;
    WalkGrid grid;
    grid.Build(&world, 0, 0, 320, 160);
    grid.AddBits(1, 1, WalkGrid::kBlockAlways);
    grid.AddBits(2, 1, WalkGrid::kMarkOnly);
    grid.AddBits(3, 1, WalkGrid::kBlockOutsideChase);
    for (bool chase : {false, true}) {
        // The flag changes after the bits are in, so the grid has to consult the world at each
        // query and not at Build.
        world.chaseRunning = chase;
        EXPECT_FALSE(grid.IsBlocked(0, 1));
        EXPECT_TRUE(grid.IsBlocked(1, 1));
        EXPECT_FALSE(grid.IsBlocked(2, 1));
        EXPECT_EQ(grid.IsBlocked(3, 1), !chase);
        // Tiles outside the grid block.
        EXPECT_TRUE(grid.IsBlocked(-1, 0));
        // The grid is 21 by 11, so 21 and 11 are the first indices past its far edges.
        EXPECT_TRUE(grid.IsBlocked(21, 0));
        EXPECT_TRUE(grid.IsBlocked(0, 11));
    }
}

TEST(WalkGrid, EachBitStaysWhileAnyHolderRemains)
{
    WalkGrid grid;
    grid.Build(nullptr, 0, 0, 64, 64);
    grid.AddBits(2, 2, WalkGrid::kBlockAlways | WalkGrid::kBlockOutsideChase);
    grid.AddBits(2, 2, WalkGrid::kBlockAlways);
    // Two adds hold the first bit, so one removal leaves it set and the cell still reads 1 + 4 =
    // 5.
    grid.RemoveBits(2, 2, WalkGrid::kBlockAlways);
    EXPECT_EQ(grid.GetCell(2, 2), 5);
    grid.RemoveBits(2, 2, WalkGrid::kBlockAlways | WalkGrid::kBlockOutsideChase);
    EXPECT_EQ(grid.GetCell(2, 2), 0);
    // Removing what is not there leaves nothing owed.
    grid.RemoveBits(2, 2, WalkGrid::kBlockAlways);
    grid.AddBits(2, 2, WalkGrid::kBlockAlways);
    EXPECT_EQ(grid.GetCell(2, 2), 1);
}

TEST(WalkGrid, RebuildAndClearFreeEveryCell)
{
    WalkGrid grid;
    grid.Build(nullptr, 0, 0, 64, 64);
    const uint32_t first = grid.GetBuildNumber();
    for (int32_t i = 0; i < 5; ++i)
        grid.AddBits(i, i, WalkGrid::kBlockAlways);
    // The grid grows from 5 to 11 tiles a side, then shrinks to 2, so marks may survive neither
    // change of size.
    grid.Build(nullptr, 0, 0, 160, 160);
    EXPECT_NE(grid.GetBuildNumber(), first);
    for (int32_t i = 0; i < 11; ++i)
        EXPECT_FALSE(grid.IsBlocked(i, i)) << i;
    grid.AddBits(0, 0, WalkGrid::kBlockAlways);
    grid.Build(nullptr, 0, 0, 16, 16);
    EXPECT_FALSE(grid.IsBlocked(0, 0));

    const uint32_t built = grid.GetBuildNumber();
    grid.Clear();
    EXPECT_NE(grid.GetBuildNumber(), built);
    EXPECT_EQ(grid.GetWidth(), 0);
    EXPECT_TRUE(grid.IsBlocked(0, 0));
}

}  // namespace
