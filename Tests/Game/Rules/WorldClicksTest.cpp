/*
 * Checks how a click on the playfield becomes a walk, a pending pick and finally an opened object.
 * Click() aims at an object and passes the screen point to ClickAt, which converts it to a ground
 * point, decides whether the click counts and orders the walk. The results are read from the calls
 * the player recorded and from the world's pick. The last test goes on to the arrival, where the
 * pick is carried out and, in a network game, announced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Rules/TurnEngine.h"
#include "Support/PickArea.h"

namespace {

using Calls = std::vector<std::string>;

class Clicks : public PickArea {
public:
    // Clicks are accepted only in the waiting turn state, so the fixture starts there and a case
    // that wants a refusal must leave it.
    Clicks() { world().Engine()->SetState(TurnEngine::stateWaiting); }

    void Click(const RufkinObject& object)
    {
        const GamePoint point = AimAt(object);
        world().ClickAt(0, point.x, point.y);
    }
};

TEST_F(Clicks, ClickAtTurnsTheScreenPointIntoAGroundPoint)
{
    world().SetVisibleRect({100, 50, 740, 474});
    // The scroll is added first, 20 + 100 = 120 and 30 + 50 = 80; the screen y is then doubled to
    // 160 before the two are combined.
    world().ClickAt(0, 20, 30);
    // Screen point (120, 80) + scroll: world x = (160 + 120) / 2, y = (160 - 120) / 2.
    EXPECT_EQ(player().calls, (Calls{"WalkTo 140,20", "SetMotionState 2 1"}));
    // A click on bare ground walks but leaves nothing to open on arrival.
    EXPECT_EQ(world().Pick().kind, World::kNoPick);
}

struct AcceptCase {
    const char* name;
    std::function<void(Clicks&)> arrange;
    bool accepted;
};

// A game of its own for each case of a table.
class ClickGame : public Clicks {
public:
    // TestBody is pure virtual in the gtest base, so this empty one makes the fixture
    // constructible as a plain local. Since gtest does not run such an object, SetUp and TearDown
    // are not called for it; the preparation has to sit in constructors.
    void TestBody() override {}
};

TEST(ClickAcceptance, EachCheckCanRefuseTheClick)
{
    const AcceptCase cases[] = {
        {"accepted", [](Clicks&) {}, true},
        {"own seat in a network game", [](Clicks& t) { t.m.MakeNetworkGame(true, 0); }, true},
        {"another seat's machine", [](Clicks& t) { t.m.MakeNetworkGame(true, 1); }, false},
        {"a computer's turn", [](Clicks& t) { t.world().Engine()->SetPlayer(1); }, false},
        {"an empty view", [](Clicks& t) { t.world().SetPlayfieldWindow({5, 0, 5, 424}); }, false},
        {"a dialog", [](Clicks& t) { t.world().SetDialogOpen(true); }, false},
        {"locked while the queue is busy",
         [](Clicks& t) {
             // The lock alone does not refuse a click. It needs one of three reasons beside it: a
             // busy queue, a playing sound or a hidden player.
             t.world().SetMoveLock(true);
             t.world().QueueAction({});
         },
         false},
        {"locked while a sound plays",
         [](Clicks& t) {
             t.world().SetMoveLock(true);
             t.world().SetPlayingSound(17);
         },
         false},
        {"locked while the player is hidden",
         [](Clicks& t) {
             t.world().SetMoveLock(true);
             t.player().SetVisible(false);
         },
         false},
        {"lock over",
         [](Clicks& t) {
             // The lock is set but none of its reasons holds, so the click passes and must also
             // clear the lock and bring the camera back, as checked after the click.
             t.world().SetMoveLock(true);
             t.world().SetCameraFollowsPlayer(false);
         },
         true},
        {"a turn state other than 2", [](Clicks& t) { t.world().Engine()->SetState(TurnEngine::stateAreaChange); },
         false},
    };
    for (const AcceptCase& c : cases) {
        // A new game for each case keeps locks, turn states and recorded calls from reaching the
        // next one.
        ClickGame t;
        c.arrange(t);
        t.Click(*t.interactive[0]);
        const bool network = t.m.setup.GetGameMode() == GameInstance::modeNetwork;
        const Calls accepted = network ? Calls{"WalkTo 96,0", "SetMotionState 2 1", "SendMoveTo 96,0"}
                                       : Calls{"WalkTo 96,0", "SetMotionState 2 1"};
        // A refused click must leave no trace at all, so the expected list is empty rather than
        // merely shorter.
        EXPECT_EQ(t.player().calls, c.accepted ? accepted : Calls{}) << c.name;
        EXPECT_EQ(t.world().Pick().kind, c.accepted ? World::kPickInteractive : World::kNoPick) << c.name;
        if (c.accepted) {
            EXPECT_FALSE(t.world().IsMoveLocked()) << c.name;
            EXPECT_TRUE(t.world().CameraFollowsPlayer()) << c.name;
        }
    }
}

TEST_F(Clicks, DuringAChaseTheClickGoesToTheChase)
{
    world().SetChaseRunning(true);
    world().SetVisibleRect({0, 0, 640, 424});
    // With no scroll the y of 30 doubles to 60, giving (60 + 40) / 2 = 50 and (60 - 40) / 2 = 10;
    // the chase receives a ground point, not the screen point.
    world().ClickAt(0, 40, 30);
    EXPECT_EQ(m.chase->calls, Calls{"OnClick 50,10"});
    EXPECT_TRUE(player().calls.empty());
}

TEST_F(Clicks, WithoutAPathThePickStaysPending)
{
    player().walk.pathFound = false;
    Click(*herrings[0]);
    // The pick is recorded although no walk starts. A computer's pick without a path is dropped
    // instead, see AIPickObject.
    EXPECT_EQ(world().Pick().kind, World::kPickRedHerring);
    EXPECT_TRUE(player().calls.empty());
    EXPECT_EQ(player().walk.motionState, WorldPlayer::kStanding);
}

// The whole way: a click walks the player to an object; the arrival opens it
// with its queued records, one charge and, on the deciding machine of a
// network game, the object_pick event for the others.
TEST(ClickedObject, OpensOnArrival)
{
    for (const bool network : {false, true}) {
        ClickGame t;
        if (network)
            t.m.MakeNetworkGame(true, 0);
        // The spot is filled before the click, because its contents decide what the arrival
        // queues.
        t.Seed(1, SeededSpot::kindNeutralEvent);
        t.Click(*t.interactive[1]);
        const Calls walk = network ? Calls{"WalkTo 192,0", "SetMotionState 2 1", "SendMoveTo 192,0"}
                                   : Calls{"WalkTo 192,0", "SetMotionState 2 1"};
        EXPECT_EQ(t.player().calls, walk);
        // The recorded walk does not move the player, so its end is reported by hand; this call is
        // what opens the object.
        t.world().HandleWalkDoneEvent();
        const std::vector<QueuedAction> expected = {
            {QueuedAction::typeSound, nullptr, 156, 101, 1},
            {QueuedAction::typeAnimation, t.interactive[1], 109, 268, 0},
            {QueuedAction::typeAnimation, t.interactive[1], 0, 268, 0},
        };
        EXPECT_EQ(t.world().ActionQueue(), expected);
        EXPECT_EQ(t.player().budget.movePoints, 2) << "charged once";
        EXPECT_EQ(t.m.ui.bar.calls, Calls{"ShowHint 30"});
        EXPECT_EQ(t.world().Pick().kind, World::kNoPick);
        EXPECT_EQ(t.seeding().Spot(0, t.area(), 1), (SeededSpot{})) << "taken";
        if (network) {
            // Stops the test here when nothing was sent, as the next lines index the first
            // message.
            ASSERT_EQ(t.m.session.sent.size(), 1u);
            EXPECT_EQ(t.m.session.sent[0].type, GameEvent::typeObjectPick);
            EXPECT_EQ(t.m.session.sent[0].a, 1);
            EXPECT_EQ(t.m.session.sent[0].b, 18);
        } else {
            EXPECT_TRUE(t.m.session.sent.empty());
        }
        // The deciding machine has already carried out the pick, so its own event must not wait
        // here to be run a second time.
        EXPECT_EQ(t.world().EventQueue().GetCount(), 0);
    }
}

}  // namespace
