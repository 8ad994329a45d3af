/*
 * Checks how Mobile_AI turns speed, facing and frame time into pixels and follows a planned path.
 * WalkTo plans the path, setting the walk state starts it, and each Update advances the character
 * by the world's frameMs. Several tests work out exact positions from tiles of 16 pixels and the
 * default speed of 0.15 pixels a millisecond. The walk grid is checked too, since a character
 * blocks the tile it stands on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/Mobile_AI.h"
#include "Base/GameInstance.h"
#include "Support/CharacterFixture.h"
#include "Support/FakeMovers.h"
#include "Support/LogCapture.h"
#include "World/WalkGrid.h"

namespace {

constexpr int32_t kTile = WalkGrid::kTileSize;

class Mobile_AIStepTest : public CharacterFixture {
protected:
    // The game mode is set on a shared instance; destroying it keeps the mode from reaching the
    // next test.
    ~Mobile_AIStepTest() override { GameInstance::Destroy(); }

    // Plans a walk to a tile and starts walking.
    static void Walk(Mobile_AI* character, int32_t tileX, int32_t tileY)
    {
        ASSERT_TRUE(character->WalkTo({tileX * kTile, tileY * kTile, 0}, nullptr, nullptr, false));
        character->SetMotionState(Base_AI::motionWalk, true);
    }
};

TEST_F(Mobile_AIStepTest, StepVelocity)
{
    struct Case {
        // At 0.15 a millisecond, 100 ms gives 15 pixels and 200 ms gives 30. The step is cut to 16
        // in the single-player and hot-seat rows but not in the network rows. A facing of 0 or 9,
        // or a time of zero or less, gives no step.
        int32_t mode, facing, ms, dx, dy;
    };
    const Case cases[] = {
        {GameInstance::modeSinglePlayer, 4, 100, 15, 0},  {GameInstance::modeSinglePlayer, 1, 100, -15, -15},
        {GameInstance::modeSinglePlayer, 5, 200, 16, 16}, {GameInstance::modeHotSeat, 8, 200, -16, 0},
        {GameInstance::modeNetwork, 5, 200, 30, 30},      {GameInstance::modeNetwork, 2, 100, 0, -15},
        {GameInstance::modeSinglePlayer, 0, 100, 0, 0},   {GameInstance::modeSinglePlayer, 9, 100, 0, 0},
        {GameInstance::modeSinglePlayer, 6, 0, 0, 0},     {GameInstance::modeSinglePlayer, 6, -50, 0, 0},
    };
    for (const Case& c : cases) {
        GameInstance::Get().SetGameMode(c.mode);
        Mobile_AI character;
        // A value no row expects, so a call that leaves its outputs unwritten is noticed.
        int32_t dx = -99;
        int32_t dy = -99;
        character.StepVelocity(c.facing, Mobile_AI::kDefaultSpeed, c.ms, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.mode << " " << c.facing << " " << c.ms;
        EXPECT_EQ(dy, c.dy) << c.mode << " " << c.facing << " " << c.ms;
    }
}

TEST_F(Mobile_AIStepTest, FractionsOfAPixelAddUp)
{
    Mobile_AI character;
    int32_t moved = 0;
    for (int32_t frame = 0; frame < 1000; ++frame) {
        int32_t dx;
        int32_t dy;
        character.StepVelocity(4, Mobile_AI::kDefaultSpeed, 1, dx, dy);
        moved += dx;
    }
    // Each 1 ms frame is worth 0.15 pixels, less than a whole one. If the fractions were dropped
    // each time, the character would not move at all.
    EXPECT_NEAR(moved, 150, 1);

    // A stop forgets what was left over.
    int32_t dx;
    int32_t dy;
    // Six frames leave about 0.9 of a pixel over. Without the stop, the seventh would complete a
    // pixel and give dx = 1.
    for (int32_t frame = 0; frame < 6; ++frame)
        character.StepVelocity(4, Mobile_AI::kDefaultSpeed, 1, dx, dy);
    character.Stop();
    character.StepVelocity(4, Mobile_AI::kDefaultSpeed, 1, dx, dy);
    EXPECT_EQ(dx, 0);
}

TEST_F(Mobile_AIStepTest, SpeedsComeFromPropertiesAboveZero)
{
    TypeDescription type = CharacterType();
    type.name = "quick";
    // Speeds are given in thousandths: 300 becomes 0.3. The 0 for property 601 is refused, and the
    // run speed keeps its default.
    type.properties = {{600, 300}, {601, 0}};
    catalog.Add(type);
    Mobile_AI* character = new Mobile_AI();
    ObjectTypeHandle* handle = catalog.GetBaseObject("quick");
    character->AttachBaseObject(handle);
    handle->Release();
    world.AddObject(character);
    LogCapture log;
    character->ApplyProperties();
    EXPECT_FLOAT_EQ(character->GetWalkSpeed(), 0.3f);
    EXPECT_FLOAT_EQ(character->GetRunSpeed(), Mobile_AI::kDefaultSpeed);
    EXPECT_EQ(log.Text(), "Speed property 601 ignored: a speed must be above 0\n");
}

TEST_F(Mobile_AIStepTest, LandsOnEachWaypointAndTurnsThere)
{
    Mobile_AI* character = AddAtTile(2, 2);
    world.frameMs = 100;
    Walk(character, 5, 3);
    // (3,3) first, diagonally; then along x.
    const PathPointList& path = character->GetPath();
    ASSERT_EQ(path.GetCount(), 3);
    // The path is stored backwards: the last index holds the first waypoint to walk to.
    EXPECT_EQ(path.X(2), 3);
    EXPECT_EQ(path.Y(2), 3);

    character->Update();
    EXPECT_EQ(character->GetX(), 47);
    EXPECT_EQ(character->GetY(), 47);
    EXPECT_EQ(character->GetFacing(), 5);
    EXPECT_EQ(character->GetCurrentAnimationId(), 53);
    character->Update();
    // Only one of the 15 pixels is used, because a step ends on the waypoint and does not pass it.
    // The other 14 are carried over.
    EXPECT_EQ(character->GetX(), 48);
    EXPECT_EQ(character->GetY(), 48);
    character->Update();
    EXPECT_EQ(character->GetWaypointX(), 4);
    EXPECT_EQ(character->GetFacing(), 4);
    EXPECT_EQ(character->GetCurrentAnimationId(), 52);
    // 15 pixels and the 14 that landing on (3,3) cut off, at most 16.
    EXPECT_EQ(character->GetX(), 64);
    EXPECT_EQ(character->GetY(), 48);
}

TEST_F(Mobile_AIStepTest, WithoutTheWalkingOptionPlayersJump)
{
    world.walking = false;
    world.frameMs = 100;
    FakePlayerMover* player = Add(new FakePlayerMover(), 2 * kTile, 2 * kTile);
    Walk(player, 8, 2);
    player->Update();
    // One update covers all six tiles, where a 100 ms walking step would cover 15 pixels.
    EXPECT_EQ(player->GetX(), 8 * kTile);
    EXPECT_EQ(player->GetMotionState(), Base_AI::motionIdle);
    EXPECT_EQ(world.walkDoneCount, 1);

    // A suspect still walks; and during the chase, so does everyone.
    FakeSuspectMover* suspect = Add(new FakeSuspectMover(), 2 * kTile, 6 * kTile);
    Walk(suspect, 8, 6);
    suspect->Update();
    EXPECT_EQ(suspect->GetX(), 2 * kTile + 15);
    world.chaseRunning = true;
    Walk(player, 2, 2);
    player->Update();
    EXPECT_EQ(player->GetX(), 8 * kTile - 15);
}

// A character walks round a wall at any frame length, arrives with a single
// walk-done call, and the grid differs only by its moved footprint.
class WalkRoundAWall : public CharacterFixture, public testing::WithParamInterface<int32_t> {};

TEST_P(WalkRoundAWall, ArrivesOnceAndMovesOnlyItsFootprint)
{
    for (int32_t y = 0; y <= 8; ++y)
        world.walkGrid.AddBits(6, y, WalkGrid::kBlockAlways);
    FakePlayerMover* player = Add(new FakePlayerMover(), 2 * kTile, 4 * kTile);
    // Taken with the player already standing on its tile, so the expected grid needs only two
    // changes: the start cell cleared and the goal cell blocked.
    std::vector<int32_t> expected = Cells();
    expected[size_t(2 + 4 * world.walkGrid.GetWidth())] = 0;
    expected[size_t(10 + 4 * world.walkGrid.GetWidth())] = WalkGrid::kBlockAlways;

    world.frameMs = GetParam();
    ASSERT_TRUE(player->WalkTo({10 * kTile, 4 * kTile, 0}, nullptr, nullptr, false));
    player->SetMotionState(Base_AI::motionWalk, true);
    int32_t frames = 0;
    // The frame limit ends the loop if the character never arrives; the position checks then fail.
    for (; frames < 100000 && player->GetMotionState() == Base_AI::motionWalk; ++frames) {
        player->Update();
        ASSERT_FALSE(player->GetX() / kTile == 6 && player->GetY() / kTile <= 8) << "in the wall at frame " << frames;
    }
    // Further updates after arrival must neither move the player nor report the walk as done
    // again.
    for (int32_t more = 0; more < 10; ++more)
        player->Update();

    EXPECT_EQ(player->GetX(), 10 * kTile);
    EXPECT_EQ(player->GetY(), 4 * kTile);
    EXPECT_EQ(world.walkDoneCount, 1);
    EXPECT_EQ(Cells(), expected);
    // 208 pixels at 0.15 a millisecond take 1387 ms at short frames; at
    // 100 ms a frame (15 pixels) the 16-pixel cap leaves a pixel to walk
    // at every other tile, and the walk takes half as long again.
    const int32_t ms = frames * GetParam();
    EXPECT_GE(ms, 1380);
    EXPECT_LE(ms, GetParam() < 100 ? 1420 : 2100);
}

// 1 ms relies on carried fractions, 16 ms gives 2.4 pixels a frame, and 100 ms gives 15, close to
// the 16-pixel cap.
INSTANTIATE_TEST_SUITE_P(FrameLengths, WalkRoundAWall, testing::Values(1, 16, 100));

TEST_F(Mobile_AIStepTest, EntersTheWorldOnATileCorner)
{
    // Added at an unaligned point: rounded before its footprint is marked.
    Mobile_AI* character = Add(new Mobile_AI(), 37, 53);
    EXPECT_EQ(character->GetX(), 32);
    EXPECT_EQ(character->GetY(), 48);
    character->MoveTo(80, 80, 0);
    std::vector<std::string> expected(11, std::string(21, '.'));
    // Row first, then column. A footprint marked at one cell on entry and cleared at another on
    // leaving would show as a second '#'.
    expected[5][5] = '#';
    EXPECT_EQ(Picture(), expected);
}

}  // namespace
