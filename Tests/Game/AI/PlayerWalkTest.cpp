#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/QueuedAction.h"
#include "AI/SharedRandom.h"
#include "Rules/TurnEngine.h"
#include "Support/FakeClock.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/LogCapture.h"
#include "Support/PlayerGame.h"
#include "Support/ScriptedRand.h"
#include "World/StationaryObject.h"

namespace {

class PlayerWalkTest : public ::testing::Test, public PlayerGame {
protected:
    // An object of the area at interactive slot index, in the container.
    RufkinObject* AddInteractive(size_t index, int32_t x, int32_t y)
    {
        auto* object = new RufkinObject();
        world.AddObject(object);
        object->SetPosition(x, y, 0);
        world.SetInteractiveObject(index, object);
        return object;
    }
    // The first spot of the current area that holds a clue for seat 0.
    int32_t ClueSpot() const
    {
        for (int32_t k = 0; k < 25; ++k) {
            if (world.Seeding().SpotKind(0, world.CurrentArea(), k) == SeededSpot::kindClue)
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

// On screen means on the playfield as it shows the current player: what this
// machine's camera looks at (here far away) has no say.
TEST_F(PlayerWalkTest, ThePhantomShowsAtAClueOnThePlayersScreenOnALowDraw)
{
    Start({GameInstance::kindHuman});
    auto* villain = new FakeWorldVillain;
    world.AddVillain(villain, villain);
    world.SetVisibleRect({5000, 5000, 5100, 5100});
    Player(0)->SetPosition(160, 80, 0);
    const int32_t spot = ClueSpot();
    ASSERT_GE(spot, 0);
    // An object on screen before it whose spot holds no clue, and the clue's object.
    if (spot > 0)
        AddInteractive(0, 100, 100);
    RufkinObject* clue = AddInteractive(static_cast<size_t>(spot), 200, 100);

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
    // Off the player's screen the clue's object does not count, though the
    // camera looks at it. The playfield reaches 320 screen pixels to either
    // side of the player: x - y moves by 330 here.
    world.SetVisibleRect({-5000, -5000, 5000, 5000});
    clue->SetPosition(200 + 330, 100, 0);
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
    world.SetDogOwner(0);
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
            world.SetPlayingSound(300);
        player.IdleFidget();
        EXPECT_NE(player.GetIdleBase(), 1) << seat;
        EXPECT_TRUE(world.ActionQueue().empty()) << seat;
    }
    // A busy action queue holds the fidget too.
    world.QueueAction({});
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
    EXPECT_EQ(world.Pick().kind, World::kPickInteractive);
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
    world.SetInteractiveObject(6, nullptr);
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

}  // namespace

namespace {

class PlayerArrivalTest : public ::testing::Test, public PlayerGame {};

TEST_F(PlayerArrivalTest, AComputerReachingASuspectAsksItsQuestion)
{
    struct Case {
        int32_t kind;
        int32_t goal;
        int32_t pickKind;
        int32_t deckA;
        int32_t deckB;
    };
    const Case cases[] = {
        {GameInstance::kindEasyComputer, 17, 1, 9, 9},   {GameInstance::kindEasyComputer, 18, 1, 10, 9},
        {GameInstance::kindEasyComputer, 12, 1, 10, 10}, {GameInstance::kindEasyComputer, 17, 0, 10, 10},
        {GameInstance::kindHuman, 17, 1, 10, 10},
    };
    for (const Case& c : cases) {
        PlayerGame game;
        game.Start({c.kind});
        Suspect_AI& suspect = *game.AreaSuspect();
        Player_AI& player = *game.Player(0);
        player.SetAskedSuspect(suspect.GetSuspectId());
        player.SetGoalState(c.goal);
        game.world.SetPickKind(c.pickKind);
        player.AskSuspectStep(0);
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.goal) + " " + std::to_string(c.pickKind));
        EXPECT_EQ(suspect.GetDeckA().GetSize(), c.deckA);
        EXPECT_EQ(suspect.GetDeckB().GetSize(), c.deckB);
    }
}

TEST_F(PlayerArrivalTest, TheHostTellsThePeersOfAComputersQuestion)
{
    machine.MakeNetworkGame(true, 0);
    Start({GameInstance::kindHuman, GameInstance::kindSmartComputer}, GameInstance::variantMultiStandard);
    world.Engine()->SetPlayer(1);
    Suspect_AI& suspect = *AreaSuspect();
    Player_AI& player = *Player(1);
    player.SetGoalState(18);
    world.SetPickKind(1);
    machine.session.sent.clear();
    player.AskSuspectStep(0);
    // The walk order, the pick for the peers, then the seed the answer placed.
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    // A walk to where the player stands, which ends there.
    const std::string here = std::to_string(player.GetX()) + " " + std::to_string(player.GetY());
    EXPECT_EQ(sent[0], "24 " + here + " " + here);
    EXPECT_EQ(sent[1], "36 " + std::to_string(suspect.GetX()) + " " + std::to_string(suspect.GetY()) + " -1 -1");
    EXPECT_EQ(sent[2].substr(0, 3), "37 ");
    EXPECT_EQ(suspect.GetDeckB().GetSize(), 9);
}

TEST_F(PlayerArrivalTest, DoneAtPointPlacesThePlayerAndEndsTheWalk)
{
    Start({GameInstance::kindHuman});
    Player_AI& player = *Player(0);
    player.SetGoingToManhole(96, 48);
    player.SetMotionState(Base_AI::motionWalk, false);
    LogCapture log;
    player.DoneAtPoint();
    EXPECT_EQ(player.GetX(), 96);
    EXPECT_EQ(player.GetY(), 48);
    EXPECT_FALSE(player.IsPointPending());
    EXPECT_EQ(player.GetMotionState(), Base_AI::motionIdle);
    EXPECT_EQ(player.GetWaypointX(), -1);
    EXPECT_NE(log.Text().find("Player done moving to POINT 96,48\n"), std::string::npos);
}

TEST_F(PlayerArrivalTest, AStandingSuspectFidgetsAndMuttersWhenItMayAct)
{
    for (bool mayAct : {true, false}) {
        FakeClock clock(0);
        PlayerGame game;
        game.Start({GameInstance::kindHuman});
        Suspect_AI& suspect = *game.build.AddSuspect(2, Suspect_AI::innocentKind1, 400, 64);
        if (!mayAct)
            suspect.StopIdleTalk();
        // Next fidget in 3000 + 500 ms; base 33; a mutter draw of 39; the line's pick.
        ScriptedRand rand({500, 1, 39, 5});
        suspect.Update();
        EXPECT_EQ(suspect.GetIdleBase(), 1);
        clock.Advance(3500);
        suspect.Update();
        EXPECT_EQ(suspect.GetIdleBase(), 33);
        const Player_AI& player = *game.Player(0);
        const std::string heard = std::to_string(player.GetX()) + "," + std::to_string(player.GetY());
        if (mayAct) {
            EXPECT_EQ(suspect.GetVoice(), 314 + 12 + 5);
            EXPECT_EQ(game.machine.sound.transients, (std::vector<std::string>{"331 1 400,64 heard from " + heard}));
        } else {
            EXPECT_EQ(suspect.GetVoice(), Suspect_AI::kNoVoice);
            EXPECT_TRUE(game.machine.sound.transients.empty());
        }
        // The voice is forgotten once it no longer plays.
        suspect.Update();
        EXPECT_EQ(suspect.GetVoice(), Suspect_AI::kNoVoice);
    }
}

}  // namespace

namespace {

class PlayerManholeTest : public ::testing::Test, public PlayerGame {
protected:
    StationaryObject* AddManhole(int32_t x, int32_t y)
    {
        catalog.Add({"Manhole", "ClassTypeStationaryObject", 0, {}, {{800, 1}}});
        auto* manhole = new StationaryObject();
        ObjectTypeHandle* handle = catalog.GetBaseObject("Manhole");
        manhole->AttachBaseObject(handle);
        handle->Release();
        world.AddObject(manhole);
        manhole->SetPosition(x, y, 0);
        manhole->ApplyProperties();
        manhole->OnAddedToWorld();
        return manhole;
    }
};

TEST_F(PlayerManholeTest, APlayerWalksToTheManholeOrLooksForAnotherArea)
{
    Start({GameInstance::kindEasyComputer});
    Player_AI& player = *Player(0);
    player.GoToManhole();
    EXPECT_EQ(player.GoalState(), 4);

    player.SetGoalState(5);
    StationaryObject& manhole = *AddManhole(480, 160);
    LogCapture log;
    player.GoToManhole();
    const WorldPlayer::ManholeApproach approach = player.ManholeApproachPoint(manhole);
    EXPECT_EQ(world.Pick().kind, World::kPickManhole);
    EXPECT_TRUE(player.IsPointPending());
    EXPECT_EQ(player.GetFinalPoint().x, approach.x);
    EXPECT_EQ(player.GetFinalPoint().y, approach.y);
    EXPECT_EQ(player.GetMotionState(), Base_AI::motionWalk);
    EXPECT_NE(log.Text().find("Picked Manhole\nPlayer going to POINT " + std::to_string(approach.x) + "," +
                              std::to_string(approach.y) + "\nPlayer going to TILE  "),
              std::string::npos);
    // While the pick is pending, nothing again.
    LogCapture again;
    player.GoToManhole();
    EXPECT_EQ(again.Text().find("Picked Manhole"), std::string::npos);

    // Nor once it stands at the manhole with its trip decided, until it has
    // come up again: a second pick would take it on a second trip.
    world.ClearPendingPick();
    player.SetMotionState(Base_AI::motionIdle, false);
    player.SetCameByManhole(true);
    LogCapture onItsWay;
    player.GoToManhole();
    EXPECT_EQ(onItsWay.Text().find("Picked Manhole"), std::string::npos);
    player.SetCameByManhole(false);
    LogCapture cameUp;
    player.GoToManhole();
    EXPECT_NE(cameUp.Text().find("Picked Manhole"), std::string::npos);
}

}  // namespace
