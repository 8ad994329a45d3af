/*
 * Checks what Mobile_AI::DoneMoving does for a player, the dog and a suspect. Each case puts all
 * three into the world, starts a real walk for one of them, ends it early and compares the log,
 * the walk-done count, the calls on the player and the final position. The player and the dog may
 * be heading for a point together, so two flags, the dog's goingToPoint and the player's pending
 * point, decide which arrival finishes the walk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/Mobile_AI.h"
#include "Support/CharacterFixture.h"
#include "Support/FakeMovers.h"
#include "Support/LogCapture.h"
#include "World/WalkGrid.h"

namespace {

constexpr int32_t kTile = WalkGrid::kTileSize;

enum class Kind { player, dog, suspect };

struct Case {
    // Also the suffix of the generated test's name, so gtest needs it unique and made of letters,
    // digits or underscores.
    const char* name;
    Kind mover;
    bool dogGoing;
    bool moverPending;
    // Set on the player even when the dog is the mover: the dog's arrival calls DoneAtPoint only
    // if the player is no longer pending.
    bool playerPending;
    // What ran and how it ended.
    int32_t walkDone;
    // Compared as a whole, so an extra call or a changed order fails the case.
    std::vector<std::string> playerCalls;
    bool dogStillGoing;
    bool movedToFinalPoint;
    std::string log;
};

const std::string kDone = "*** Moblile_AI done moving\n";
const std::string kIdle = "*** Moblile_AI set to IDLE\n";
const std::string kPlayerAt = "Player done moving to POINT 96,112\n";
const std::string kDogAt = "Rufkin done moving to POINT 96,112\n";
const std::vector<std::string> kArrival{"AskSuspectStep 0", "ClearArrivalFlag"};

// gtest finds this by argument-dependent lookup and prints the case's name; otherwise it would
// dump the struct's bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class DoneMovingTest : public CharacterFixture, public testing::WithParamInterface<Case> {};

TEST_P(DoneMovingTest, EndsTheWalkOfEachKind)
{
    const Case& c = GetParam();
    FakePlayerMover* player = Add(new FakePlayerMover(), 2 * kTile, 2 * kTile);
    FakeDog* dog = Add(new FakeDog(), 4 * kTile, 2 * kTile);
    FakeSuspectMover* suspect = Add(new FakeSuspectMover(), 6 * kTile, 2 * kTile);
    world.players[0] = player;
    world.currentSeat = 0;
    world.dog = dog;
    world.dogMade = true;
    dog->goingToPoint = c.dogGoing;
    player->SetPointPending(c.playerPending);
    // The casts give the branches of the conditional one common type, which three unrelated
    // pointer types would not have.
    Mobile_AI* mover = c.mover == Kind::player ? static_cast<Mobile_AI*>(player)
                       : c.mover == Kind::dog  ? static_cast<Mobile_AI*>(dog)
                                               : static_cast<Mobile_AI*>(suspect);
    if (mover != player)
        mover->SetPointPending(c.moverPending);
    // Differs from the walk's target of (192, 128), so ending at x = 96 shows a jump to the final
    // point.
    mover->SetFinalPoint({96, 112, 0});
    // Under way, with a waypoint.
    ASSERT_TRUE(mover->WalkTo({12 * kTile, 8 * kTile, 0}, nullptr, nullptr, false));
    mover->SetMotionState(Base_AI::motionWalk, true);
    mover->Update();
    ASSERT_NE(mover->GetWaypointX(), -1);
    // Taken after one update, as the mover may already have left its starting place.
    const int32_t x = mover->GetX();
    dog->calls.clear();

    LogCapture log;
    mover->DoneMoving();
    EXPECT_EQ(log.Text(), c.log);
    EXPECT_EQ(world.walkDoneCount, c.walkDone);
    EXPECT_EQ(player->calls, c.playerCalls);
    EXPECT_EQ(dog->goingToPoint, c.dogStillGoing);
    EXPECT_EQ(mover->GetX(), c.movedToFinalPoint ? 96 : x);
    if (c.movedToFinalPoint) {
        EXPECT_FALSE(mover->IsPointPending());
    }
    EXPECT_EQ(mover->GetMotionState(), Base_AI::motionIdle);
    EXPECT_EQ(mover->GetWaypointX(), -1);
    EXPECT_EQ(mover->GetWaypointY(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Movers, DoneMovingTest,
    testing::Values(
        Case{"Player", Kind::player, false, false, false, 1, kArrival, false, false, kDone + kIdle},
        Case{"PlayerAtPoint", Kind::player, false, true, true, 1, kArrival, false, true,
             kDone + kPlayerAt + kIdle + kIdle},
        // The dog is still on its way to the point: its arrival ends the walk.
        Case{"PlayerBeforeDog", Kind::player, true, true, true, 0, kArrival, true, true, kDone + kPlayerAt + kIdle},
        Case{"PlayerBeforeDogNoPoint", Kind::player, true, false, false, 0, kArrival, true, true,
             kDone + kPlayerAt + kIdle},
        Case{"DogAfterPlayer", Kind::dog, true, false, false, 0, {"DoneAtPoint"}, false, true, kDone + kDogAt + kIdle},
        Case{"DogBeforePlayer", Kind::dog, true, false, true, 0, {}, false, true, kDone + kDogAt + kIdle},
        Case{"DogWalking", Kind::dog, false, false, false, 0, {}, false, false, kDone + kIdle},
        // A suspect arriving while the dog goes to a point touches neither.
        Case{"SuspectWhileDogGoes", Kind::suspect, true, true, false, 0, {}, true, false, kDone + kIdle},
        Case{"Suspect", Kind::suspect, false, false, false, 0, {}, false, false, kDone + kIdle}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST_F(CharacterFixture, EndingAWalkNeverMakesTheDog)
{
    FakeDog dog;
    dog.goingToPoint = true;
    world.dog = &dog;
    FakeSuspectMover* suspect = Add(new FakeSuspectMover(), 2 * kTile, 2 * kTile);
    suspect->DoneMoving();
    // Ending a suspect's walk must not even ask the world for the dog, whatever the dog's own flag
    // says.
    EXPECT_EQ(world.dogRequests, 0);
    EXPECT_TRUE(dog.goingToPoint);
}

}  // namespace
