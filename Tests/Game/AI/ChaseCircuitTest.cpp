/*
 * Checks how ChaseCircuit leads a player round a circuit of corners laid out about a centre. Step
 * takes a leg number, which it updates itself, and the player's position, and it answers with a
 * walk to start or with none while the corner is still too far off. The tests therefore carry one
 * leg variable from call to call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "AI/ChaseCircuit.h"

namespace {

TEST(ChaseCircuitTest, CornersInOrderOnceEachIsReached)
{
    int32_t leg = 0;
    const int32_t cx = 1000;
    const int32_t cy = 500;
    // Leg 0 starts at once, wherever the player stands.
    ChaseCircuit::Walk walk = ChaseCircuit::Step(leg, 0, 0, cx, cy);
    EXPECT_TRUE(walk.start);
    EXPECT_EQ(walk.x, cx + 473);
    EXPECT_EQ(walk.y, cy - 96);
    // A player standing just close enough to each corner, and one pixel
    // further off.
    const struct {
        // A corner counts as reached within 16 pixels: the first walk ends at cx + 473, so cx +
        // 457 starts the next one and cx + 456 does not. The last row is still measured from cx +
        // 473, although the walk before it went to cx + 464.
        int32_t x, y, shortX;
        int32_t toX, toY;
    } corners[] = {
        {cx + 457, cy - 112, cx + 456, cx + 473, cy + 224}, {cx + 457, cy + 208, cx + 456, cx - 384, cy + 224},
        {cx - 368, cy + 240, cx - 367, cx - 400, cy - 96},  {cx - 384, cy - 80, cx - 383, cx + 464, cy - 96},
        {cx + 457, cy - 112, cx + 456, cx + 473, cy + 224},
    };
    for (const auto& corner : corners) {
        // A refused step must leave the leg alone, or the next call would test another corner.
        EXPECT_FALSE(ChaseCircuit::Step(leg, corner.shortX, corner.y, cx, cy).start);
        walk = ChaseCircuit::Step(leg, corner.x, corner.y, cx, cy);
        EXPECT_TRUE(walk.start);
        EXPECT_EQ(walk.x, corner.toX);
        EXPECT_EQ(walk.y, corner.toY);
    }
}

// A level is checked against the points: every walk of a round of the
// circuit must be among them.
TEST(ChaseCircuitTest, ThePointsHoldEveryWalkOfTheCircuit)
{
    const int32_t cx = 512;
    const int32_t cy = 208;
    const std::array<GamePoint, 7> points = ChaseCircuit::Points(cx, cy);
    EXPECT_EQ(points[0], (GamePoint{cx + ChaseCircuit::kPlayerStart.x, cy + ChaseCircuit::kPlayerStart.y}));
    EXPECT_EQ(points[1], (GamePoint{cx + ChaseCircuit::kVillainStart.x, cy + ChaseCircuit::kVillainStart.y}));
    int32_t leg = 0;
    GamePoint at = points[0];
    // The sixth walk repeats the second, so the loop meets five distinct targets.
    for (int32_t walks = 0; walks < 6; ++walks) {
        const ChaseCircuit::Walk walk = ChaseCircuit::Step(leg, at.x, at.y, cx, cy);
        ASSERT_TRUE(walk.start) << walks;
        at = {walk.x, walk.y};
        EXPECT_NE(std::find(points.begin() + 2, points.end(), at), points.end()) << at.x << "," << at.y;
    }
}

TEST(ChaseCircuitTest, AnUnknownLegStartsAgain)
{
    int32_t leg = 4;
    EXPECT_FALSE(ChaseCircuit::Step(leg, 0, 0, 0, 0).start);
    EXPECT_EQ(leg, 0);
    EXPECT_TRUE(ChaseCircuit::Step(leg, 0, 0, 0, 0).start);
    EXPECT_EQ(leg, 3);
}

TEST(ChaseCircuitTest, ACentreAtTheEdgeOfTheRangeStaysInRange)
{
    int32_t leg = 0;
    // Adding 473 to INT32_MAX or taking 96 from INT32_MIN would overflow, so the sums must stop at
    // the limits.
    const ChaseCircuit::Walk walk = ChaseCircuit::Step(leg, 0, 0, INT32_MAX, INT32_MIN);
    EXPECT_EQ(walk.x, INT32_MAX);
    EXPECT_EQ(walk.y, INT32_MIN);
}

}  // namespace
