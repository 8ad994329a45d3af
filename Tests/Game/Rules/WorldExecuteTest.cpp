/*
 * Checks what the world does when it runs a game event. Run() appends one event to the queue, lets
 * ProcessEvents work through it and returns what was logged, and the tests then read the calls
 * recorded by the players, suspect, dog, villain and dialogs. The lists of calls grow over a test,
 * so a check at the end covers the events before it, including those that must record nothing. The
 * fixture starts the engine and seeds the areas before it places the characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/QueuedAction.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/LogCapture.h"
#include "Support/TestMachine.h"
#include "World/StationaryObject.h"

namespace {

using Calls = std::vector<std::string>;

// A seeded single-player game in the area of suspect 2, a human at seat 0 to
// play and a computer at seat 1, with the dog and the villain in the area.
class Execute : public ::testing::Test {
protected:
    Execute()
    {
        m.setup.SetGameMode(GameInstance::modeSinglePlayer);
        m.SetSeats(GameInstance::kindHuman, GameInstance::kindEasyComputer);
        m.StartEngine(GameInstance::variantStandard);
        world().GetWalkGrid()->Build(&world(), 0, 0, 320, 160);
        // The suspect's area is known only after seeding, so this has to come before the current
        // area is set.
        world().Seeding().Seed(AreaSeeding::Seats::From(m.setup));
        world().SetCurrentArea(world().Seeding().AreaOfSuspect(2));
        world().CreateSuspect(2);
        world().AddGoToPoint(64, 64, 0);
        // Asking for the dog is what makes it, so it exists before a test begins.
        dog = static_cast<FakeWorldDog*>(world().Dog());
        villain = new FakeWorldVillain;
        world().AddVillain(villain, villain);
        // Drops what the set-up recorded, so that a test sees only its own calls on the world.
        world().calls.clear();
    }

    TestWorld& world() { return *m.world; }
    FakeWorldPlayer& player(int32_t seat) { return *world().FakePlayer(seat); }
    FakeWorldSuspect& suspect() { return *world().FakeSuspect(2); }
    // Runs the event as received, returning the log.
    std::string Run(const GameEvent& event)
    {
        // Capturing starts before the event is run, so the result holds the lines of this one call
        // and earlier events do not show.
        LogCapture log;
        world().EventQueue().Append(event, EventOrigin::Local());
        world().ProcessEvents();
        return log.Text();
    }

    TestMachine m;
    FakeWorldDog* dog = nullptr;
    FakeWorldVillain* villain = nullptr;
};

// The machine that ordered the walk planned it already; another plans it to
// end where the sender's walk ends (a and b), which its own search need not
// find.
TEST_F(Execute, PlayerWalksToTheWorldPointAndEndsWhereTheSendersWalkEnds)
{
    Run({GameEvent::typePlayerGotoPoint, 32, 48, 40, 50});
    // From here this machine neither decides the game nor plays seat 0, so the walk was planned
    // elsewhere and has to be followed to the sender's end.
    m.MakeNetworkGame(false, 1);
    // The first event left the player walking; it has to stand again before another walk is
    // ordered.
    player(0).walk.motionState = WorldPlayer::kStanding;
    Run({GameEvent::typePlayerGotoPoint, 64, 48, 60, 50});
    // Without a path the third event adds no call, not even the change of motion, so the list
    // below ends with the second walk.
    player(0).walk.pathFound = false;
    Run({GameEvent::typePlayerGotoPoint, 80, 48, 80, 50});
    EXPECT_EQ(player(0).calls,
              (Calls{"WalkTo 40,50", "SetMotionState 2 0", "FollowWalk 60,50 to 64,48", "SetMotionState 2 0"}));
}

TEST_F(Execute, SuspectWalks)
{
    EXPECT_EQ(Run({GameEvent::typeSusGotoPoint, 40, 50, 16, 32}), "");
    // The last two values are where the walk starts: the suspect is put at 16,32 first and then
    // sent towards 40,50.
    EXPECT_EQ(suspect().GetX(), 16);
    EXPECT_EQ(suspect().GetY(), 32);
    EXPECT_EQ(Run({GameEvent::typeSusStartGotoPoint, 0}), "");
    suspect().pathFound = false;
    EXPECT_EQ(Run({GameEvent::typeSusGotoPoint, 40, 50, 16, 32}), "SUSPECT COULD NOT FIND PATH\n");
    // The failed walk leaves only its WalkTo; the pending walk is not cleared and the motion state
    // is not changed.
    EXPECT_EQ(suspect().calls,
              (Calls{"WalkTo 40,50", "ClearPendingWalk", "SetMotionState 2 1", "StartGoToPoint 0", "WalkTo 40,50"}));

    // Ends with the last area that has no suspect as the current one, which the two refused events
    // below need.
    for (int32_t area = 0; area < kAreas; ++area) {
        if (world().Seeding().AreaSuspect(area) == kNoSuspect)
            world().SetCurrentArea(area);
    }
    EXPECT_EQ(Run({GameEvent::typeSusGotoPoint, 40, 50, 16, 32}), "Got sus_goto_point without a suspect\n");
    EXPECT_EQ(Run({GameEvent::typeSusStartGotoPoint, 0}), "Got sus_start_goto_point without a suspect\n");
}

TEST_F(Execute, TimeSnacksAndChaosSpins)
{
    EXPECT_EQ(Run({GameEvent::typePlayerTime, 900}), "");
    // The event names its player, so seat 1 finishes the spin although seat 0 has the turn.
    EXPECT_EQ(Run({GameEvent::typeAssignChaosSpin, 1}), "Got assign chaos spin packet for player 1\n");
    // Here the amount comes first and the seat second: seat 1 is set to 4 snacks.
    EXPECT_EQ(Run({GameEvent::typeSetSnacks, 4, 1}), "");
    EXPECT_EQ(Run({GameEvent::typeMpWindowOpen, 0, 777}), "Got MP packet for multiplayer window open with data 0\n");
    EXPECT_FALSE(world().IsMPWindowOpen());
    // A time of -1 leaves the clock alone, so only 900 and 777 appear among the budget's calls.
    EXPECT_EQ(Run({GameEvent::typeMpWindowOpen, 1, -1}), "Got MP packet for multiplayer window open with data 1\n");
    EXPECT_TRUE(world().IsMPWindowOpen());
    EXPECT_EQ(player(0).budget.calls, (Calls{"SetTimeLeft 900", "SetTimeLeft 777"}));
    EXPECT_EQ(player(1).calls, (Calls{"FinishChaosSpin", "SetSnacks 4"}));
}

TEST_F(Execute, WheelResults)
{
    EXPECT_EQ(Run({GameEvent::typeFunWheelResult, 7}), "");
    EXPECT_EQ(world().Turn().sent.funWheelResult, 7);
    EXPECT_EQ(dog->followTarget, &player(0));
    EXPECT_TRUE(m.ui.DialogCurrent());
    // The spin dialog has ended.
    m.ui.dialogCurrent = false;
    // Cleared so that the next checks show which of the chaos events makes the dog follow again.
    dog->followTarget = nullptr;

    // The first value tells that a snack was spent to avoid the wheel: no spin starts and the dog
    // gets no target.
    EXPECT_EQ(Run({GameEvent::typeChaosWheelResult, 1, -1}), "USING SNACK TO AVOID WHEEL\n");
    EXPECT_EQ(dog->followTarget, nullptr);
    EXPECT_EQ(Run({GameEvent::typeChaosWheelResult, 0, 9}), "SPINNING CHAOS WHEEL\n");
    EXPECT_EQ(world().Turn().sent.chaosWheelResult, 9);
    EXPECT_EQ(dog->followTarget, &player(0));
    EXPECT_EQ(player(0).calls, Calls{"AddSnacks -1"});
    EXPECT_EQ(m.ui.bar.calls.back(), "ShowHint 34");
    // Three wheel events but only two spins, since the avoided one opens no dialog.
    EXPECT_EQ(m.ui.calls, (Calls{"StartWheelSpin fun", "StartWheelSpin chaos"}));
}

TEST_F(Execute, ManholeAndSignPicks)
{
    auto* manhole = new RufkinObject;
    world().AddObject(manhole);
    world().SetManhole(manhole);
    // The second value becomes forceBudgetSpent, 0 here and 1 for the sign below, so both outcomes
    // are seen.
    EXPECT_EQ(Run({GameEvent::typeManholePick, 2, 0}),
              "Got manhole pick event -- setting manhole area to go to to LogFlume\n");
    EXPECT_EQ(world().Turn().sent.manholeArea, 2);
    EXPECT_FALSE(world().Turn().sent.forceBudgetSpent);

    auto* sign = new StationaryObject;
    world().AddObject(sign);
    sign->SetPosition(96, 16, 0);
    sign->SetSelectable(true);
    world().AddPickable(sign);
    // Ties the sign to area 4; the event carries the area and not the sign, so an event for area 5
    // finds nothing to walk to.
    world().AddAreaSign(4, sign);
    Run({GameEvent::typeAreaSignPick, 5, 0});
    EXPECT_TRUE(world().calls.empty()) << "no sign to area 5";
    Run({GameEvent::typeAreaSignPick, 4, 1});
    EXPECT_TRUE(world().Turn().sent.forceBudgetSpent);
    // The sign is only picked at this point, as the player still has to walk there.
    EXPECT_EQ(world().Pick().kind, World::kPickAreaSign);
    EXPECT_EQ(player(0).calls, (Calls{"GoToManhole", "WalkTo 96,16", "SetMotionState 2 0"}));
}

TEST_F(Execute, SuspectPickSeedsAndOrders)
{
    EXPECT_EQ(Run({GameEvent::typeSuspectPick, 48, 64}), "Got suspect pick packet at 48,64\n");
    EXPECT_EQ(suspect().GetX(), 48);
    EXPECT_TRUE(world().Turn().suspectReached);
    EXPECT_EQ(suspect().calls, Calls{"StopIdleTalk"});
    EXPECT_EQ(Run({GameEvent::typeDynamicAreaSeed, 3, 1, 7, 4, 1}),
              "Got dynamic area seed packet for area 4, player 1, seedindex 3, seedtype 1, clue 7\n");
    // The event's values arrive in another order than they are stored: index 3, type 1, clue 7,
    // area 4 and seat 1 become the spot at seat 1, area 4, index 3.
    EXPECT_EQ(world().Seeding().Spot(1, 4, 3), (SeededSpot{1, 7, 1}));
    // The suspect's greeting plays before the player's next pick runs.
    EXPECT_TRUE(world().IsActionQueueBusy());
    Run({GameEvent::typeDropTrapComponent, 2});
    // The drop has not run, only the clock was stopped by the suspect pick; the event stays queued
    // while the greeting plays.
    EXPECT_EQ(player(0).calls, Calls{"StopTurnClock"});
    world().ClearActions();
    // Both the queued actions and the playing sound hold events back, so both are ended. The next
    // run then handles the waiting drop first and the question after it.
    world().SetPlayingSound(QueuedAction::kNoSound);
    Run({GameEvent::typeAskCurrentSuspect, 1, 5});
    EXPECT_EQ(player(0).calls, (Calls{"StopTurnClock", "DropTrapComponent 2 1", "AskCurrentSuspect 5"}));
}

TEST_F(Execute, PhantomResults)
{
    // The 1 means that the player got away and 6 is the exit area; it enters the chase with goal
    // 21. With 0 the player was caught, gets goal 19, and the -1 sets no exit area.
    EXPECT_EQ(Run({GameEvent::typePhantomResult, 1, 6}),
              "Packet that current player (0) got away from phantom and went to 6\n");
    EXPECT_EQ(world().Engine()->State(), TurnEngine::stateChase);
    EXPECT_TRUE(world().IsChaseRunning());
    EXPECT_EQ(m.ui.calls, Calls{"ClearHintFreeze"});
    EXPECT_EQ(Run({GameEvent::typePhantomResult, 0, -1}), "Packet that current player (0) got caught by phantom\n");
    EXPECT_EQ(player(0).calls,
              (Calls{"EnterChase", "SetGoalState 21", "SetExitArea 6", "EnterChase", "SetGoalState 19"}));
    EXPECT_EQ(villain->calls, (Calls{"SetVisible 1", "SetCurrentAction 6"}));
}

TEST_F(Execute, TheDogFollowsItsOwnerOutsideTheChase)
{
    world().SetDogOwner(0);
    // The target is cleared so that the one found below must come from the call to Dog(), which
    // also renews whom the dog follows.
    dog->followTarget = nullptr;
    EXPECT_EQ(world().Dog(), dog);
    EXPECT_EQ(dog->followTarget, &player(0));
    world().SetChaseRunning(true);
    // Called for its effect alone: during a chase it takes the target away, even though the owner
    // is unchanged.
    world().Dog();
    EXPECT_EQ(dog->followTarget, nullptr);
    // The dog was made in the fixture, and the repeated calls here must not make another.
    EXPECT_EQ(world().calls, Calls{}) << "made once";
}

}  // namespace
