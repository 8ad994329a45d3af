#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rules/QueuedAction.h"
#include "Rules/SharedRandom.h"
#include "Rules/TurnEngine.h"
#include "Support/FakeClock.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/LogCapture.h"
#include "Support/PlayerGame.h"
#include "Support/ScriptedRand.h"

namespace {

class PlayerWalkTest : public ::testing::Test, public PlayerGame {
protected:
    // An object of the area at interactive slot index, in the container.
    RufkinObject* AddInteractive(size_t index, int32_t x, int32_t y)
    {
        auto* object = new RufkinObject();
        world.AddObject(object);
        object->SetPosition(x, y, 0);
        if (world.m_InteractiveObjects.size() <= index)
            world.m_InteractiveObjects.resize(index + 1, nullptr);
        world.m_InteractiveObjects[index] = object;
        return object;
    }
    // The first spot of the current area that holds a clue for seat 0.
    int32_t ClueSpot() const
    {
        for (int32_t k = 0; k < 25; ++k) {
            if (world.Seeding().SpotKind(0, world.m_nCurrentArea, k) == SeededSpot::kindClue)
                return k;
        }
        return -1;
    }
};

// A state from which the phantom's percent draw gives a value on that side of 40.
uint32_t StateWithRoll(bool low)
{
    for (uint32_t state = 1;; ++state) {
        SharedRandom probe;
        probe.SetState(state);
        if ((probe.DrawPercent() <= 40) == low)
            return state;
    }
}

TEST_F(PlayerWalkTest, ThePhantomShowsAtAnOnScreenClueOnALowDraw)
{
    Start({GameInstance::kindHuman});
    auto* villain = new FakeWorldVillain;
    world.AddVillain(villain, villain);
    world.m_rcVisible = {-2000, -2000, 2000, 2000};
    const int32_t spot = ClueSpot();
    ASSERT_GE(spot, 0);
    // An object in view before it whose spot holds no clue, and the clue's object.
    if (spot > 0)
        AddInteractive(0, 100, 100);
    AddInteractive(static_cast<size_t>(spot), 200, 100);

    for (bool low : {false, true}) {
        const uint32_t state = StateWithRoll(low);
        SharedRandom probe;
        probe.SetState(state);
        probe.DrawPercent();
        machine.random.SetState(state);
        villain->calls.clear();
        EXPECT_FALSE(Player(0)->RollPhantom());
        EXPECT_EQ(machine.random.State(), probe.State());
        const std::vector<std::string> shown = {"SetVisible 1", "AppearAt"};
        EXPECT_EQ(villain->calls, low ? shown : std::vector<std::string>());
    }
    // Out of view the clue's object does not count.
    world.m_rcVisible = {5000, 5000, 5100, 5100};
    machine.random.SetState(StateWithRoll(true));
    villain->calls.clear();
    LogCapture log;
    Player(0)->RollPhantom();
    EXPECT_TRUE(villain->calls.empty());
    EXPECT_NE(log.Text().find("Trying to show Phantom, but no OnScreen clue\n"), std::string::npos);
}

TEST_F(PlayerWalkTest, AStandingPlayerFidgetsAndSpeaksUpAfterFifteenSeconds)
{
    FakeClock clock(1000);
    machine.stopwatch.Restart();
    ScriptedRand rand({1000, 3, 0, 2, 0, 3});
    Start({GameInstance::kindHuman});
    world.m_nDogOwner = 0;
    Player_AI& player = *Player(0);
    const int32_t facing = player.GetFacing();

    player.IdleFidget();
    EXPECT_EQ(player.GetIdleBase(), 1);
    clock.Advance(5999);
    player.IdleFidget();
    EXPECT_EQ(player.GetIdleBase(), 1);
    clock.Advance(1);
    player.IdleFidget();
    EXPECT_EQ(player.GetIdleBase(), 17);
    EXPECT_EQ(player.GetCurrentAnimationId(), 17 + facing - 1);
    // Only 6 s standing: no voice yet.
    EXPECT_TRUE(world.ActionQueue().empty());

    // Back to idle once the fidget showed its last frame, for 5 s more.
    player.IdleFidget();
    EXPECT_EQ(player.GetIdleBase(), 17);
    clock.Advance(100);
    player.Animate();
    player.IdleFidget();
    EXPECT_EQ(player.GetIdleBase(), 1);
    EXPECT_EQ(player.GetCurrentAnimationId(), facing);
    clock.Advance(5000);
    player.IdleFidget();
    EXPECT_EQ(player.GetIdleBase(), 25);
    EXPECT_TRUE(world.ActionQueue().empty());

    clock.Advance(100);
    player.Animate();
    player.IdleFidget();
    clock.Advance(5000);
    rand.Push(1);
    player.IdleFidget();
    // 16.2 s: the idle line of the player (kind 6, pick 1) and of its dog, once.
    const std::vector<QueuedAction> expected = {
        {QueuedAction::typeSound, nullptr, QueuedAction::kNoAnimation, 3 + 16 + 1, 1},
        {QueuedAction::typeSound, nullptr, QueuedAction::kNoAnimation, 306, 1},
    };
    EXPECT_EQ(world.ActionQueue(), expected);
}

TEST_F(PlayerWalkTest, OnlyTheCurrentPlayerWithAnIdleQueueSpeaksUp)
{
    FakeClock clock(0);
    machine.stopwatch.Restart();
    Start({GameInstance::kindHuman, GameInstance::kindHuman});
    for (int32_t seat : {0, 1}) {
        Player_AI& player = *Player(seat);
        player.IdleFidget();
        clock.Advance(20000);
        if (seat == 0)
            world.m_nPlayingSound = 300;
        player.IdleFidget();
        EXPECT_NE(player.GetIdleBase(), 1) << seat;
        EXPECT_TRUE(world.ActionQueue().empty()) << seat;
    }
    // A busy action queue holds the fidget too.
    world.m_ActionQueue.push_back({});
    Player(0)->ClearPath();
    Player(0)->IdleFidget();
    EXPECT_EQ(Player(0)->GetIdleBase(), 0);
}

TEST_F(PlayerWalkTest, ARememberedClueHotspotIsWalkedToAndForgotten)
{
    Start({GameInstance::kindHuman});
    Player_AI& player = *Player(0);
    const int32_t area = world.Seeding().GetPlayerArea(0);
    const int32_t other = (area + 1) % 9;
    AddInteractive(6, 480, 64);
    // Marked in the seeding as a clue spot (a clue it holds stays).
    const SeededSpot before = world.Seeding().Spot(0, area, 6);
    player.AddClueHotspot(6, area);
    EXPECT_EQ(world.Seeding().Spot(0, area, 6).kind, SeededSpot::kindClue);
    EXPECT_EQ(world.Seeding().Spot(0, area, 6).clue, before.clue);
    player.AddClueHotspot(3, other);
    player.AddClueHotspot(30, area);
    player.AddClueHotspot(5, area);
    player.AddClueHotspot(6, area);
    player.AddClueHotspot(6, area);
    ASSERT_EQ(player.GetClueHotspots().GetSize(), 6);

    // The first entry of the area stands for a valid object: the walk starts.
    EXPECT_EQ(player.CollectClueHotspot(), 5);
    EXPECT_TRUE(player.GetArrivalFlag());
    EXPECT_EQ(player.GetMotionState(), Base_AI::motionWalk);
    EXPECT_EQ(world.m_nPickKind, World::kPickInteractive);
    EXPECT_EQ(player.GetClueHotspots()[0].area, other);
    // Until its first step the walk has no waypoint: the next valid entry of
    // the area is taken, past an index off the slots and a slot with no object.
    EXPECT_EQ(player.CollectClueHotspot(), 4);
    EXPECT_EQ(player.GetClueHotspots()[1].index, 30);
    EXPECT_EQ(player.GetClueHotspots()[2].index, 5);

    // Entries naming no object leave no arrival flag and end the goal.
    player.ClearPath();
    player.Stop();
    player.SetGoalState(13);
    world.m_InteractiveObjects[6] = nullptr;
    EXPECT_EQ(player.CollectClueHotspot(), 4);
    EXPECT_FALSE(player.GetArrivalFlag());
    EXPECT_EQ(player.GoalState(), 0);
}

TEST_F(PlayerWalkTest, ARememberedSnackHotspotMarksASnackSpot)
{
    Start({GameInstance::kindHuman});
    Player_AI& player = *Player(0);
    const int32_t area = world.Seeding().GetPlayerArea(0);
    player.AddSnackHotspot(9, area);
    EXPECT_EQ(world.Seeding().Spot(0, area, 9).kind, SeededSpot::kindSnack);
    AddInteractive(9, 480, 64);
    EXPECT_EQ(player.CollectSuspectHotspot(), 0);
    EXPECT_TRUE(player.GetArrivalFlag());
}

} // namespace
