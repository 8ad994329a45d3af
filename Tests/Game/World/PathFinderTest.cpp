/*
 * Runs the path finder over small hand-drawn grids, then over seeded random ones, and compares the
 * route, the returned tile, the result and the logged text. The drawn cases give their expected
 * values as literals; the random rounds take theirs from a plain linear-list search given the same
 * inputs. Finder calls go in a fixed order: Setup with footprint, name, start, goal and grid, then
 * Search. The finder is one shared instance, so its nodes outlive a search until Destroy.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Support/GridPicture.h"
#include "Support/LinearPathFinder.h"
#include "Support/LogCapture.h"
#include "World/PathFinder.h"
#include "World/PathPointList.h"
#include "World/WalkGrid.h"

namespace {

using Points = std::vector<std::pair<int32_t, int32_t>>;

// Copies the list into a vector of pairs, so that a failed comparison covers the whole route at
// once. The order is the list's own, goal end first.
Points Read(const PathPointList& path)
{
    Points points;
    for (int32_t i = 0; i < path.GetCount(); ++i)
        points.emplace_back(path.X(i), path.Y(i));
    return points;
}

// One drawn grid with all that a search on it must yield. In the rows, S marks the start, G the
// goal and # a wall.
struct SearchCase {
    const char* name;
    std::vector<std::string> rows;
    // Puts a blocking bit on the goal tile itself. In BlockedGoalLeftOut the route then stops at
    // (2,0), while the returned tile is still the goal, (3,0).
    bool goalBlocked;
    // The goal end comes first and the start is left out: from (1,1) to (4,1) the points are
    // (4,1), (3,1), (2,1). When the search fails, the start is the single point.
    Points points;
    bool result;
    // The tile the route leads to: the goal if it was reached, else the nearest tile found, and
    // the start when the search fails.
    std::pair<int32_t, int32_t> out;
    std::string log;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SearchCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}

class PathFinderCases : public testing::TestWithParam<SearchCase> {};

TEST_P(PathFinderCases, FindsThePathOfTheDefinition)
{
    const SearchCase& c = GetParam();
    const GridPicture picture(c.rows);
    WalkGrid grid;
    picture.BuildInto(grid);
    if (c.goalBlocked)
        grid.AddBits(picture.X('G'), picture.Y('G'), WalkGrid::kBlockAlways);

    // Must exist before Search runs, because the captured text is compared whole. An empty
    // expected log therefore demands a silent search.
    LogCapture log;
    PathFinder& finder = PathFinder::Get();
    finder.Setup({}, "Mover", picture.X('S'), picture.Y('S'), picture.X('G'), picture.Y('G'), &grid);
    PathPointList path;
    // No case expects -99, so a Search that leaves the tile unwritten fails the comparison below.
    int32_t outX = -99;
    int32_t outY = -99;
    EXPECT_EQ(finder.Search(path, &outX, &outY), c.result);
    // Holds for failed searches too: a list with just the start in it is also marked ready.
    EXPECT_TRUE(path.IsReady());
    EXPECT_EQ(Read(path), c.points);
    EXPECT_EQ(std::make_pair(outX, outY), c.out);
    EXPECT_EQ(log.Text(), c.log);
}

// The walled cases follow from the estimates. In WalledGoalFarTile, (1,0) is 9 tiles from the
// goal, 9 * 32 = 288, against 301 for (1,1), so it wins but earns the log line. In
// NothingNearerThanTheStart, the start is at 64 and (1,1) at 64 + 13 = 77, so no reachable tile
// improves on the start. The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Grids, PathFinderCases,
    testing::Values(
        SearchCase{"Straight", {"......", ".S..G.", "......"}, false, {{4, 1}, {3, 1}, {2, 1}}, true, {4, 1}, ""},
        // The diagonal from (0,1) to (1,0)... is refused beside the wall; the
        // walk goes round below it.
        SearchCase{"DiagonalBesideAWall", {"S#..", "...G"}, false, {{3, 1}, {2, 1}, {1, 1}, {0, 1}}, true, {3, 1}, ""},
        // A goal may be reached diagonally between walls: it is taken before
        // any blocking test.
        SearchCase{"GoalBetweenWalls", {"S#", "#G"}, false, {{1, 1}}, true, {1, 1}, ""},
        SearchCase{"BlockedGoalLeftOut", {"S..G"}, true, {{2, 0}, {1, 0}}, true, {3, 0}, ""},
        SearchCase{"WalledGoalNearTile", {"S..###", "...#G#", "...###"}, false, {{2, 1}, {1, 1}}, true, {2, 1}, ""},
        SearchCase{"WalledGoalFarTile",
                   {"S.#.......G", "..#........"},
                   false,
                   {{1, 0}},
                   true,
                   {1, 0},
                   "Had to take a path \"close\" to our goal, and it was far away -- 1, 0 instead of 10,0\n"},
        SearchCase{"NothingNearerThanTheStart",
                   {".S#G", "..#."},
                   false,
                   {{1, 0}},
                   false,
                   {1, 0},
                   "The closest node to our goal was farther than our start point -- generating no path.\n"},
        SearchCase{"EnclosedStart",
                   {"###.", "#S#.", "###G"},
                   false,
                   {{1, 1}},
                   false,
                   {1, 1},
                   "Mover was completely closed in on our path going from 1,1 to 3,2!\n"},
        // (0,0) and (0,2) have the same estimate; the newer, (0,2), goes first.
        SearchCase{
            "EqualEstimateNewestFirst", {"...", "S#G", "..."}, false, {{2, 1}, {1, 2}, {0, 2}}, true, {2, 1}, ""}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

// 32 per step along the longer axis, 13 per step along the shorter, capped.
TEST(PathFinderTest, EstimatesTheDistanceBetweenTiles)
{
    struct Case {
        int64_t x1, y1, x2, y2;
        int32_t estimate;
    };
    // 2^40 tiles at 32 each is 2^45, far beyond 32 bits, so the last case gives the cap,
    // 2147483647.
    constexpr int64_t kFar = int64_t{1} << 40;
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {0, 0, 1, 0, 32},
        {0, 0, 0, 1, 32},
        {0, 0, 1, 1, 45},
        {3, 4, 0, 0, 32 * 4 + 13 * 3},
        {5, 2, 1, 4, 32 * 4 + 13 * 2},
        {-2, 0, 2, 0, 32 * 4},
        {0, 0, kFar, 0, 2147483647},
    };
    // Signs and the order of the axes must not matter. From (5,2) to (1,4) the differences are 4
    // and 2, giving 32 * 4 + 13 * 2 = 154.
    for (const Case& c : cases)
        EXPECT_EQ(PathFinder::Estimate(c.x1, c.y1, c.x2, c.y2), c.estimate)
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
}

// Without the start, the route has 300 tiles, 300 down to 1, but the list holds 256. Index 255 is
// therefore tile 300 - 255 = 45, and tiles 44 to 1, those next to the start, are dropped. The
// search still succeeds.
TEST(PathFinderTest, KeepsThe256PointsNearestTheGoal)
{
    WalkGrid grid;
    GridPicture(std::vector<std::string>{std::string(302, '.')}).BuildInto(grid);
    PathFinder& finder = PathFinder::Get();
    finder.Setup({}, "Mover", 0, 0, 300, 0, &grid);
    PathPointList path;
    // Both tile pointers may be null when the caller has no use for the tile.
    ASSERT_TRUE(finder.Search(path, nullptr, nullptr));
    ASSERT_EQ(path.GetCount(), 256);
    EXPECT_EQ(path.X(0), 300);
    EXPECT_EQ(path.X(255), 45);
}

TEST(PathFinderTest, StartsOffTheGrid)
{
    WalkGrid grid;
    GridPicture({"....", "...."}).BuildInto(grid);
    PathFinder& finder = PathFinder::Get();
    PathPointList path;
    int32_t outX = 0;
    int32_t outY = 0;

    // One tile left of the grid, the start still has (0,0) as a neighbour, so the route enters
    // there and includes it.
    finder.Setup({}, "Mover", -1, 0, 3, 0, &grid);
    EXPECT_TRUE(finder.Search(path, &outX, &outY));
    EXPECT_EQ(Read(path), (Points{{3, 0}, {2, 0}, {1, 0}, {0, 0}}));

    // Far away on both axes: the estimate saturates and nothing is read.
    LogCapture log;
    // The list still holds the four points of the first search, so the single point expected below
    // also shows that Search empties it.
    finder.Setup({}, "Mover", INT32_MIN, INT32_MAX, 3, 1, &grid);
    EXPECT_FALSE(finder.Search(path, &outX, &outY));
    EXPECT_EQ(Read(path), (Points{{INT32_MIN, INT32_MAX}}));
    EXPECT_EQ(log.Text(), "Mover was completely closed in on our path going from -2147483648,2147483647 to 3,1!\n");
}

// Nodes are kept between searches. Repeating a search must not raise the count, and Destroy must
// bring it to 0.
TEST(PathFinderTest, ReusesItsNodesAndLeavesNothingAfterDestroy)
{
    WalkGrid grid;
    GridPicture({"S.........", "..#####...", ".........G"}).BuildInto(grid);
    PathPointList path;
    PathFinder::Get().Setup({}, "Mover", 0, 0, 9, 2, &grid);
    ASSERT_TRUE(PathFinder::Get().Search(path, nullptr, nullptr));
    const int32_t nodes = PathFinder::GetNodeCount();
    EXPECT_GT(nodes, 2);
    PathFinder::Get().Setup({}, "Mover", 0, 0, 9, 2, &grid);
    ASSERT_TRUE(PathFinder::Get().Search(path, nullptr, nullptr));
    EXPECT_EQ(PathFinder::GetNodeCount(), nodes);

    PathFinder::Destroy();
    EXPECT_FALSE(PathFinder::Exists());
    EXPECT_EQ(PathFinder::GetNodeCount(), 0);

    // Get works again after Destroy and yields a usable finder.
    PathFinder::Get().Setup({}, "Mover", 0, 0, 9, 2, &grid);
    EXPECT_TRUE(PathFinder::Get().Search(path, nullptr, nullptr));
}

// Seeded random grids, footprints and tiles: the real finder must give what
// the literal linear-list search gives, to the point, the tile and the log.
TEST(PathFinderTest, MatchesTheLinearListSearch)
{
    // A fixed seed and a plain modulo repeat the same rounds on every run; the standard
    // distributions may differ between libraries. Adding, removing or reordering a draw changes
    // everything drawn after it.
    std::mt19937 random(20261216);
    const auto draw = [&](int32_t low, int32_t high) { return low + int32_t(random() % uint32_t(high - low + 1)); };
    // Counts the rounds by the way the literal search ended, indexed by its End value.
    int32_t ends[5] = {};
    for (int32_t round = 0; round < 400; ++round) {
        const int32_t width = draw(3, 56);
        const int32_t height = draw(3, 56);
        const int32_t density = draw(0, 45);
        WalkGrid grid;
        // The grid is sized by the position of its last tile, at 16 units a tile: a width of 3
        // gives 32, for tiles 0 to 2.
        grid.Build(nullptr, 0, 0, (width - 1) * 16, (height - 1) * 16);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // Density is a percentage: at 30, about 30 tiles in 100 are blocked. One in four
                // of those gets the bit that blocks outside the chase.
                if (draw(0, 99) < density)
                    grid.AddBits(x, y, draw(0, 3) == 0 ? WalkGrid::kBlockOutsideChase : WalkGrid::kBlockAlways);
            }
        }
        const int32_t goalX = draw(0, width - 1);
        const int32_t goalY = draw(0, height - 1);
        // A ring round the goal: the goal cannot be reached and the stall
        // rules or the exhausted list end the search.
        if (draw(0, 2) == 0) {
            const int32_t r = draw(1, 3);
            for (int32_t y = goalY - r; y <= goalY + r; ++y) {
                for (int32_t x = goalX - r; x <= goalX + r; ++x) {
                    // Only the outline is blocked. With r = 2 that is 16 of the 25 tiles, and
                    // Contains drops those that fall off the grid.
                    const bool edge = y == goalY - r || y == goalY + r || x == goalX - r || x == goalX + r;
                    if (edge && grid.Contains(x, y))
                        grid.AddBits(x, y, WalkGrid::kBlockAlways);
                }
            }
        }
        // Starts may lie up to two tiles outside the grid on any side.
        const int32_t startX = draw(-2, width + 1);
        const int32_t startY = draw(-2, height + 1);
        // Braces evaluate the draws from left to right, so the sequence is fixed. All four are
        // drawn even if the next step resets the footprint, which keeps the number of draws the
        // same either way.
        PathFinder::Footprint footprint{draw(-1, 0), draw(-1, 0), draw(0, 1), draw(0, 1)};
        if (draw(0, 1) == 0)
            footprint = {};

        PathPointList expected;
        int32_t expectedX = -99;
        int32_t expectedY = -99;
        LinearPathFinder literal(footprint, "Mover", startX, startY, goalX, goalY, grid);
        std::string expectedLog;
        bool expectedResult;
        {
            // This capture has to end before the real finder runs, or the messages of the two
            // searches could mix.
            LogCapture log;
            expectedResult = literal.Search(expected, &expectedX, &expectedY);
            expectedLog = log.Text();
        }
        ++ends[static_cast<int32_t>(literal.GetEnd())];

        PathPointList actual;
        int32_t actualX = -99;
        int32_t actualY = -99;
        LogCapture log;
        PathFinder::Get().Setup(footprint, "Mover", startX, startY, goalX, goalY, &grid);
        const bool actualResult = PathFinder::Get().Search(actual, &actualX, &actualY);

        // Adds the round number to a failure. The first mismatch ends the test, so that is the
        // round to replay.
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(actualResult, expectedResult);
        ASSERT_EQ(Read(actual), Read(expected));
        ASSERT_EQ(std::make_pair(actualX, actualY), std::make_pair(expectedX, expectedY));
        ASSERT_EQ(log.Text(), expectedLog);
    }
    // Every way of ending a search took part.
    EXPECT_GT(ends[static_cast<int32_t>(LinearPathFinder::End::goal)], 0);
    EXPECT_GT(ends[static_cast<int32_t>(LinearPathFinder::End::nearStall)], 0);
    EXPECT_GT(ends[static_cast<int32_t>(LinearPathFinder::End::lateStall)], 0);
    EXPECT_GT(ends[static_cast<int32_t>(LinearPathFinder::End::exhausted)], 0);
}

}  // namespace
