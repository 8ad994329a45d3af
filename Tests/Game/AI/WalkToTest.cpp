/*
 * Plans and runs walks on a small tile grid and checks where they end, what they log and whether
 * the grid comes back unchanged. WalkTo only plans: it returns false when the walk is over at once
 * and true otherwise, even if no path was found. A test that wants movement then sets motionWalk
 * and calls Update until the character is idle. The world of the fixture holds the grid, the
 * players and the obstacles, so tests arrange it before they plan. A search may lift obstacles off
 * the grid for a time, which is why Cells is compared before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AI/Mobile_AI.h"
#include "Support/CharacterFixture.h"
#include "Support/FakeMovers.h"
#include "Support/LogCapture.h"
#include "World/WalkGrid.h"

namespace {

constexpr int32_t kTile = WalkGrid::kTileSize;

// Gives the origin corner of a tile in world units: with tiles of 16 units, AtTile(10, 4) is {160,
// 64, 0}.
GamePoint3 AtTile(int32_t x, int32_t y)
{
    return {x * kTile, y * kTile, 0};
}

class WalkToTest : public CharacterFixture {};

TEST_F(WalkToTest, OwnTileAndOffGridGoalsEndTheWalkAtOnce)
{
    Mobile_AI* character = AddAtTile(3, 3);
    struct Case {
        GamePoint3 target;
        const char* tile;
    };
    // The first goal lies in the character's own tile but off its origin: 53 / 16 and 63 / 16 are
    // both 3. The others lie off the grid, and their tiles are logged as computed, not clamped:
    // -16 gives column -1, and INT32_MAX / 16 rounds down to 134217727.
    const Case cases[] = {
        {{3 * kTile + 5, 3 * kTile + 15, 0}, "3 , 3"},
        {{-16, 0, 0}, "-1 , 0"},
        {{21 * kTile, 2 * kTile, 0}, "21 , 2"},
        {{INT32_MIN, INT32_MAX, 0}, "-134217728 , 134217727"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each goal, since the text is compared whole and must hold the
        // messages of one walk only.
        LogCapture log;
        EXPECT_FALSE(character->WalkTo(c.target, nullptr, nullptr, true));
        EXPECT_EQ(log.Text(), std::string("\nDone Moving to TILE ") + c.tile +
                                  " (case 3)\n*** Moblile_AI done moving\n*** Moblile_AI set to IDLE\n");
    }
}

TEST_F(WalkToTest, APlayerNextToItsTargetIsThereAlready)
{
    FakePlayerMover* player = Add(new FakePlayerMover(), 3 * kTile, 3 * kTile);
    Mobile_AI* other = AddAtTile(8, 8);
    LogCapture log;
    // A neighbouring tile counts as reached for a player, diagonals included: (3, 3) to (4, 4) is
    // one step in both directions. Such a walk reports its end through walkDoneCount and logs
    // nothing.
    EXPECT_FALSE(player->WalkTo(AtTile(4, 4), nullptr, nullptr, false));
    EXPECT_FALSE(player->WalkTo(AtTile(3, 3), nullptr, nullptr, false));
    EXPECT_EQ(world.walkDoneCount, 2);
    EXPECT_EQ(log.Text(), "");
    // A manhole is walked onto; other characters always walk.
    world.pickKind = CharacterWorld::kPickManhole;
    EXPECT_TRUE(player->WalkTo(AtTile(4, 4), nullptr, nullptr, false));
    // With the manhole kind gone, the other character's walk to a neighbouring tile depends on the
    // kind of mover alone.
    world.pickKind = 7;
    EXPECT_TRUE(other->WalkTo(AtTile(9, 9), nullptr, nullptr, false));
    EXPECT_EQ(world.walkDoneCount, 2);
}

TEST_F(WalkToTest, TellsTheDogAndHandsOutTheEndTile)
{
    FakeDog dog;
    world.dog = &dog;
    Mobile_AI* character = AddAtTile(2, 2);
    // No tile on the grid is -1, so an out value left unwritten would show.
    int32_t outX = -1;
    int32_t outY = -1;
    // The goal is off its tile's origin: 167 / 16 is 10 and 73 / 16 is 4. The dog and the out
    // values both get tiles, not world units.
    EXPECT_TRUE(character->WalkTo({10 * kTile + 7, 4 * kTile + 9, 0}, &outX, &outY, false));
    EXPECT_EQ(dog.calls, (std::vector<std::string>{"OnWalkPlanned 10,4"}));
    EXPECT_EQ(dog.lastMover, character);
    EXPECT_EQ(world.dogRequests, 1);
    EXPECT_EQ(outX, 10);
    EXPECT_EQ(outY, 4);
    // Planning alone moves nothing: the path index is still -1 and the character idle until a
    // caller sets motionWalk.
    EXPECT_EQ(character->GetPathIndex(), -1);
    EXPECT_EQ(character->GetMotionState(), Base_AI::motionIdle);
}

// Another machine planned the walk while its moving characters stood
// elsewhere, and found it to end where this one's search does not: beside
// the goal's occupant, on its far side, on the occupant itself, inside a
// ring of wall, or next to the start. The walk ends there all the same,
// however near the target the character stands.
TEST_F(WalkToTest, AFollowedWalkEndsWhereTheOrderingMachineFoundItsEnd)
{
    // Only the border of columns 14 to 18 and rows 1 to 7 is blocked, so tile (16, 4) in the
    // middle is free but cannot be reached from column 2.
    for (int32_t y = 1; y <= 7; ++y) {
        for (int32_t x = 14; x <= 18; ++x) {
            if (y == 1 || y == 7 || x == 14 || x == 18)
                world.walkGrid.AddBits(x, y, WalkGrid::kBlockAlways);
        }
    }
    Mobile_AI* character = AddAtTile(2, 4);
    AddAtTile(10, 4);
    struct Case {
        const char* name;
        GamePoint3 target;
        GamePoint end;
    };
    // An end may lie off a tile's origin: {149, 71} in the first case falls in tile (9, 4), and
    // the walk has to stop at that tile's origin, {144, 64}.
    const Case cases[] = {
        {"beside the occupant", AtTile(10, 4), {9 * kTile + 5, 4 * kTile + 7}},
        {"far side", AtTile(10, 4), {10 * kTile, 5 * kTile}},
        {"on the occupant", AtTile(10, 4), {10 * kTile, 4 * kTile}},
        {"walled in", AtTile(16, 4), {16 * kTile, 4 * kTile}},
        {"next to the target", AtTile(3, 4), {7 * kTile, 2 * kTile}},
        {"at the start", AtTile(3, 4), {2 * kTile, 4 * kTile}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from tile (2, 4) again, because the walk before it left the character
        // at its own end.
        character->MoveTo(2 * kTile, 4 * kTile, 0);
        ASSERT_TRUE(character->PlanWalkEndingAt(c.target, c.end));
        const GamePoint tile{c.end.x / kTile * kTile, c.end.y / kTile * kTile};
        EXPECT_EQ(character->PathEnd(), tile);
        character->SetMotionState(Base_AI::motionWalk, true);
        world.frameMs = 50;
        // At 50 ms a frame, 200 frames allow ten seconds of walking. The bound keeps a walk that
        // does not stop from hanging the test; the state check after the loop fails instead.
        for (int32_t frame = 0; frame < 200 && character->GetMotionState() == Base_AI::motionWalk; ++frame)
            character->Update();
        EXPECT_EQ(character->GetMotionState(), Base_AI::motionIdle);
        EXPECT_EQ(character->GetX(), tile.x);
        EXPECT_EQ(character->GetY(), tile.y);
    }
    EXPECT_FALSE(character->PlanWalkEndingAt(AtTile(3, 4), {30 * kTile, 4 * kTile})) << "off the grid";
}

// A walk under way goes on to its waypoint before a walk without a path
// ends: that is where the walk ends, not where the character stands.
TEST_F(WalkToTest, AWalkWithoutAPathEndsAtItsWaypoint)
{
    Mobile_AI* character = AddAtTile(2, 4);
    ASSERT_TRUE(character->WalkTo(AtTile(8, 4), nullptr, nullptr, false));
    character->SetMotionState(Base_AI::motionWalk, true);
    world.frameMs = 20;
    // One short frame is enough for the character to pick a waypoint. The assertion below guards
    // this, as -1 stands for no waypoint.
    character->Update();
    Mobile_AI::Walk walk = character->CurrentWalk();
    ASSERT_NE(walk.waypointX, -1);
    // Without path and index, the waypoint is the only thing left for the resumed walk to head
    // for.
    walk.path.clear();
    walk.pathIndex = -1;
    character->ResumeWalk(walk);
    // Read before the updates, so PathEnd has to name the stopping place in advance rather than
    // report where the character came to rest.
    const GamePoint end = character->PathEnd();
    for (int32_t frame = 0; frame < 20 && character->GetMotionState() == Base_AI::motionWalk; ++frame)
        character->Update();
    EXPECT_EQ(character->GetMotionState(), Base_AI::motionIdle);
    EXPECT_EQ((GamePoint{character->GetX(), character->GetY()}), end);
}

// What no walk could stand on is what blocks with every character and every
// object that a search lifts taken off the grid.
TEST_F(WalkToTest, AWalkCouldEndWhereOnlyCharactersAndLiftedObjectsStand)
{
    // A solid block of three by three tiles around (12, 6): the centre has blocked tiles on all
    // sides, while (11, 6) borders the open column 10.
    for (int32_t y = 5; y <= 7; ++y) {
        for (int32_t x = 11; x <= 13; ++x)
            world.walkGrid.AddBits(x, y, WalkGrid::kBlockAlways);
    }
    Mobile_AI* character = AddAtTile(2, 4);
    world.currentSeat = 0;
    world.players[0] = character;
    world.players[1] = AddAtTile(6, 4);
    // A retry in WalkTo leaves a player of another area in place, as RetryTest shows. CouldEndAt
    // is wider and accepts that player's tile too.
    world.playerAreas = {2, 5, kNoArea, kNoArea};
    world.redHerrings = {AddAtTile(8, 4)};
    // CouldEndAt only answers a question, so whatever it lifts must be back on the grid
    // afterwards, after a refusal as well.
    const std::vector<int32_t> before = Cells();
    EXPECT_TRUE(character->CouldEndAt(6 * kTile, 4 * kTile)) << "a player of another area";
    EXPECT_TRUE(character->CouldEndAt(8 * kTile + 3, 4 * kTile)) << "a red herring";
    EXPECT_TRUE(character->CouldEndAt(2 * kTile, 4 * kTile)) << "its own tile";
    EXPECT_TRUE(character->CouldEndAt(11 * kTile, 6 * kTile)) << "a wall's edge, beside a walk's start";
    EXPECT_FALSE(character->CouldEndAt(12 * kTile, 6 * kTile)) << "inside a wall";
    EXPECT_FALSE(character->CouldEndAt(12 * kTile, -6 * kTile)) << "off the grid";
    EXPECT_EQ(Cells(), before);
}

TEST_F(WalkToTest, WithoutAPathTheFirstStepEndsTheWalk)
{
    // Column 6 is blocked over the full height, so no way leads round it to the goal in column 2.
    for (int32_t y = 0; y < world.walkGrid.GetHeight(); ++y)
        world.walkGrid.AddBits(6, y, WalkGrid::kBlockAlways);
    FakePlayerMover* player = Add(new FakePlayerMover(), 7 * kTile, 4 * kTile);
    LogCapture log;
    // Everything on the far side of the wall is farther from the goal.
    EXPECT_TRUE(player->WalkTo(AtTile(2, 4), nullptr, nullptr, false));
    EXPECT_NE(log.Text().find("generating no path"), std::string::npos);
    player->SetMotionState(Base_AI::motionWalk, true);
    // The missing path takes effect only here: the first Update has nothing to follow, so it
    // counts the walk as done and goes idle without moving the player.
    player->Update();
    EXPECT_EQ(world.walkDoneCount, 1);
    EXPECT_EQ(player->GetMotionState(), Base_AI::motionIdle);
    EXPECT_EQ(player->GetX(), 7 * kTile);
}

// A character shut in by a ring of wall whose one gap holds another
// character: only the retry, lifting the right kind of obstacle, finds a way.
class RetryTest : public CharacterFixture {
protected:
    RetryTest()
    {
        for (int32_t y = 3; y <= 5; ++y) {
            for (int32_t x = 1; x <= 3; ++x) {
                // Leaves out the middle (2, 4) for the mover and the gap (3, 4) for the obstacle.
                // The seven tiles around them are wall, which no lifting of characters opens.
                if ((x != 2 || y != 4) && (x != 3 || y != 4))
                    world.walkGrid.AddBits(x, y, WalkGrid::kBlockAlways);
            }
        }
        mover = Add(new FakePlayerMover(), 2 * kTile, 4 * kTile);
        obstacle = AddAtTile(3, 4);
        // The cases are set against this state: area 2 is current, and the player in seat 0, the
        // mover, belongs to it.
        world.currentArea = 2;
        world.currentSeat = 0;
        world.players[0] = mover;
        world.playerAreas[0] = 2;
    }

    FakePlayerMover* mover;
    Mobile_AI* obstacle;
};

TEST_F(RetryTest, LiftsSuspectsRedHerringsVisibleTrapsAndPlayersOfTheArea)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool retry;
        bool found;
    };
    // Each case gives the obstacle in the gap one role, and found is true only where a retry lifts
    // that role. The red herring list starts with a null entry, which the search has to step over.
    const Case cases[] = {
        {"area suspect", [this] { world.areaSuspects[2] = obstacle; }, true, true},
        {"other area's suspect", [this] { world.areaSuspects[3] = obstacle; }, true, false},
        {"red herring", [this] { world.redHerrings = {nullptr, obstacle}; }, true, true},
        {"visible trap", [this] { world.trapComponents = {obstacle}; }, true, true},
        {"hidden trap",
         [this] {
             world.trapComponents = {obstacle};
             // An invisible trap is not lifted, so the gap stays closed.
             obstacle->SetVisible(false);
         },
         true, false},
        {"player of the area",
         [this] {
             world.players[1] = obstacle;
             world.playerAreas[1] = 2;
         },
         true, true},
        {"player elsewhere",
         [this] {
             world.players[1] = obstacle;
             world.playerAreas[1] = 5;
         },
         true, false},
        {"no current player",
         [this] {
             world.players[1] = obstacle;
             world.playerAreas[1] = 2;
             // With no current player, being in area 2 is not enough to have the obstacle lifted.
             world.currentSeat = kNoPlayer;
         },
         true, false},
        {"no retry", [this] { world.areaSuspects[2] = obstacle; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so the roles, the seat and the visibility of the case before
        // are reset first. Otherwise the obstacle could be lifted for an old role.
        world.areaSuspects.clear();
        world.redHerrings.clear();
        world.trapComponents.clear();
        world.players[1] = nullptr;
        world.currentSeat = 0;
        obstacle->SetVisible(true);
        c.arrange();

        const std::vector<int32_t> before = Cells();
        LogCapture log;
        int32_t outX = -1;
        int32_t outY = -1;
        // True in every case, path or not; success shows in the out tile, the log and the path
        // instead.
        EXPECT_TRUE(mover->WalkTo(AtTile(10, 4), &outX, &outY, c.retry));
        EXPECT_EQ(Cells(), before);
        const std::string found = "Player could find a path because took out traps, suspects and players\n";
        const std::string lost =
            "Player couldn't find a path, even when taking traps, suspects, and players out of the map\n";
        // Without a retry neither message may appear, hence c.retry in both conditions.
        EXPECT_EQ(log.Text().find(found) != std::string::npos, c.retry && c.found);
        EXPECT_EQ(log.Text().find(lost) != std::string::npos, c.retry && !c.found);
        EXPECT_EQ(outX == 10 && outY == 4, c.found);
        // Entry 0 of the path is its goal end, not the step next to the mover: its x is 10 while
        // the mover stands in column 2.
        EXPECT_EQ(mover->GetPath().X(0) == 10, c.found);
    }
}

TEST_F(RetryTest, TheMoverIsNeverLiftedTwice)
{
    // A suspect retrying is its area's suspect, and the obstacle is listed twice.
    FakeSuspectMover* suspect = Add(new FakeSuspectMover(), 12 * kTile, 8 * kTile);
    world.areaSuspects[2] = suspect;
    // Lifting the obstacle once per entry could take off or put back its bits twice, which the
    // comparison of the cells would reveal.
    world.redHerrings = {obstacle, obstacle};
    const std::vector<int32_t> before = Cells();
    EXPECT_TRUE(mover->WalkTo(AtTile(10, 4), nullptr, nullptr, true));
    EXPECT_EQ(mover->GetPath().X(0), 10);
    // Here the searching character is itself the suspect listed for area 2, so the pass over the
    // suspects must leave it out.
    EXPECT_TRUE(suspect->WalkTo(AtTile(2, 1), nullptr, nullptr, true));
    EXPECT_EQ(Cells(), before);
}

}  // namespace
