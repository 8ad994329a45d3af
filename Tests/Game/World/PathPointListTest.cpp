/*
 * Checks two small fixed-size lists, path points and areas, at their limits. Both refuse an entry
 * once full and answer a set value for an index outside what is stored: -1 for a point, 14 for an
 * area.
 */
#include <gtest/gtest.h>

#include "AI/AreaRoute.h"
#include "World/PathPointList.h"

namespace {

TEST(PathPointListTest, ReadsOnlyStoredPoints)
{
    PathPointList path;
    EXPECT_FALSE(path.IsReady());
    ASSERT_TRUE(path.Append(3, 4, 1));
    ASSERT_TRUE(path.Append(-5, 6, 1));
    EXPECT_EQ(path.GetCount(), 2);
    EXPECT_EQ(path.X(0), 3);
    EXPECT_EQ(path.Y(1), 6);
    // Stored coordinates may be negative too, as -5 above, so only the count tells a missing point
    // from a real one.
    EXPECT_EQ(path.X(2), -1);
    EXPECT_EQ(path.Y(-1), -1);
}

TEST(PathPointListTest, ClearEmptiesAndUnreadies)
{
    PathPointList path;
    path.Append(3, 4, 1);
    path.SetReady();
    path.Clear();
    EXPECT_EQ(path.GetCount(), 0);
    EXPECT_FALSE(path.IsReady());
    EXPECT_EQ(path.X(0), -1);
    // The first append after Clear goes back to index 0.
    ASSERT_TRUE(path.Append(7, 8, 1));
    EXPECT_EQ(path.X(0), 7);
}

TEST(PathPointListTest, A257thAppendIsRefusedAndChangesNothing)
{
    PathPointList path;
    for (int32_t i = 0; i < PathPointList::kMaxPoints; ++i)
        ASSERT_TRUE(path.Append(i, -i, 1));
    EXPECT_FALSE(path.Append(999, 999, 1));
    EXPECT_EQ(path.GetCount(), 256);
    EXPECT_EQ(path.X(255), 255);
    EXPECT_EQ(path.Y(255), -255);
    EXPECT_EQ(path.X(256), -1);
}

TEST(AreaRouteTest, HoldsFiveAreasAndAnswersNoneOutside)
{
    AreaRoute route;
    EXPECT_EQ(route.At(0), 14);
    for (int32_t area = 0; area < 5; ++area)
        ASSERT_TRUE(route.Add(area + 2));
    // The sixth area is refused, leaving 2 to 6 in place.
    EXPECT_FALSE(route.Add(8));
    EXPECT_EQ(route.GetCount(), 5);
    EXPECT_EQ(route.At(0), 2);
    EXPECT_EQ(route.At(4), 6);
    EXPECT_EQ(route.At(5), 14);
    EXPECT_EQ(route.At(-1), 14);
}

}  // namespace
