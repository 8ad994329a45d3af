/*
 * Checks that BrainPlayer::RouteNextHop leads from one of the nine areas, 0 to 8, to another by
 * hops between neighbours. A call appends at most one hop to the AreaRoute it is given and plans
 * nothing beyond it, so a caller asks again from the area it reached. Later tests reuse one route
 * to show that hops queue in call order and leave from the front.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "AI/AreaRoute.h"
#include "AI/BrainPlayer.h"

namespace {

// The park's neighbour table, manhole links included.
const std::array<std::vector<int32_t>, 9> kNeighbours{{
    {1, 3, 8},
    {0, 4, 2},
    {1, 5, 6},
    {0, 4, 6},
    {1, 3, 5, 7},
    {2, 4, 8},
    {3, 7, 2},
    {4, 6, 8},
    {5, 7, 0},
}};

TEST(RouteNextHopTest, EveryPairIsReachedByNeighbourHops)
{
    for (int32_t from = 0; from < 9; ++from) {
        for (int32_t to = 0; to < 9; ++to) {
            if (from == to)
                continue;
            int32_t at = from;
            int32_t hops = 0;
            // The cap of 9 hops turns a cycle in the routing into a failed check below instead of
            // an endless loop.
            while (at != to && hops < 9) {
                AreaRoute route;
                ASSERT_TRUE(BrainPlayer::RouteNextHop(at, to, route));
                ASSERT_EQ(route.GetCount(), 1);
                const int32_t next = route.At(0);
                const auto& near = kNeighbours[static_cast<size_t>(at)];
                EXPECT_NE(std::find(near.begin(), near.end(), next), near.end()) << at << " -> " << next;
                at = next;
                ++hops;
            }
            EXPECT_EQ(at, to) << "from " << from;
        }
    }
}

TEST(RouteNextHopTest, SameAreaAndBadIdsAppendNothing)
{
    AreaRoute route;
    EXPECT_FALSE(BrainPlayer::RouteNextHop(4, 4, route));
    for (const int32_t bad : {-1, 9, 14}) {
        // True does not mean that a hop was added: a bad id also returns true, so the count has to
        // be looked at.
        EXPECT_TRUE(BrainPlayer::RouteNextHop(bad, 2, route));
        EXPECT_TRUE(BrainPlayer::RouteNextHop(2, bad, route));
    }
    EXPECT_EQ(route.GetCount(), 0);
}

TEST(RouteNextHopTest, KnownHops)
{
    AreaRoute route;
    BrainPlayer::RouteNextHop(3, 2, route);  // the table's open cell
    BrainPlayer::RouteNextHop(0, 7, route);
    BrainPlayer::RouteNextHop(8, 7, route);
    EXPECT_EQ(route.At(0), 0);
    EXPECT_EQ(route.At(1), 8);
    EXPECT_EQ(route.At(2), 7);
}

TEST(RouteNextHopTest, RouteStepsTakeHopsInOrder)
{
    AreaRoute route;
    BrainPlayer::RouteNextHop(0, 7, route);
    BrainPlayer::RouteNextHop(8, 7, route);
    EXPECT_EQ(route.TakeFirst(), 8);
    EXPECT_EQ(route.TakeFirst(), 7);
    // An emptied route answers kNoArea, as does reading index 0 after Clear.
    EXPECT_EQ(route.TakeFirst(), kNoArea);
    EXPECT_EQ(route.GetCount(), 0);
    route.Add(3);
    route.Clear();
    EXPECT_EQ(route.GetCount(), 0);
    EXPECT_EQ(route.At(0), kNoArea);
}

}  // namespace
