/*
 * Checks when the world runs the event at the head of its queue and when it holds it back.
 * ProcessEvents takes events in order until one has to wait, for a walk or for an end-of-turn
 * packet, and then returns true with that event still at the head. An accepted pick starts a walk
 * and takes effect on arrival, so a second pick waits for the first. The fake players do not
 * finish a walk by themselves: a test sets the motion state and reports the arrival by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/LogCapture.h"
#include "Support/TestMachine.h"
#include "World/InteractiveObject.h"

namespace {

// A single-player game with a human at seat 0 and a computer at seat 1, seat
// 0 to play, and a small area: a 21 x 11 tile walk grid with two interactive
// objects on it (no seeds: an arrival at one finds it empty).
class QueueTest : public ::testing::Test {
protected:
    QueueTest()
    {
        m.setup.SetGameMode(GameInstance::modeSinglePlayer);
        m.SetSeats(GameInstance::kindHuman, GameInstance::kindMediumComputer);
        m.StartEngine(GameInstance::variantStandard);
        // Tiles are 16 wide and both edges count: 320 / 16 + 1 = 21 columns and 160 / 16 + 1 = 11
        // rows.
        world().GetWalkGrid()->Build(&world(), 0, 0, 320, 160);
        world().SetCurrentArea(0);
        // The objects land at (32, 48) and (48, 48), in that order, which makes them picks 0 and
        // 1. Tests find them through AreaLists().interactiveObjects.
        for (int32_t i = 0; i < 2; ++i) {
            auto* object = new InteractiveObject;
            object->SetPosition(32 + 16 * i, 48, 0);
            world().AddObject(object);
            object->OnAddedToWorld();
        }
    }

    TestWorld& world() { return *m.world; }
    FakeWorldPlayer& player(int32_t seat) { return *world().FakePlayer(seat); }
    // Appends straight to the queue, past PostEvent, as this machine's own event; it takes effect
    // in ProcessEvents.
    void Queue(const GameEvent& event) { world().EventQueue().Append(event, EventOrigin::Local()); }

    TestMachine m;
};

// One row of the hold table: the state to set up and, in held, the expected answer. A false
// synching means a game run with -nosynchmulti; packetIn means an end-of-turn packet has come in.
struct HoldCase {
    const char* name;
    int32_t type;
    bool computer;
    bool walking;
    bool pickPending;
    bool synching;
    bool packetIn;
    bool held;
};

void PrintTo(const HoldCase& c, std::ostream* os)
{
    *os << c.name;
}

class HoldRules : public QueueTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldRules, HoldOrRunTheHead)
{
    const HoldCase& c = GetParam();
    if (!c.synching) {
        ASSERT_TRUE(m.options.Parse("-nosynchmulti"));
    }
    m.world->Engine()->SetPlayer(c.computer ? 1 : 0);
    WorldPlayer* current = world().CurrentPlayer();
    ASSERT_NE(current, nullptr);
    static_cast<FakeWorldPlayer*>(current)->walk.motionState =
        c.walking ? WorldPlayer::kWalking : WorldPlayer::kStanding;
    world().SetPickKind(c.pickPending ? 0 : World::kNoPick);
    world().SetEndTurnPacketIn(c.packetIn);
    GameEvent event{c.type, 0, 0, 16, 16};
    // An object pick reads its arguments as object index and clue: object 0, clue 3. The index
    // must exist, as a refused pick leaves the queue and would look like one that ran.
    if (c.type == GameEvent::typeObjectPick)
        event = {c.type, 0, 3};
    Queue(event);

    EXPECT_EQ(world().ProcessEvents(), c.held);
    EXPECT_EQ(world().EventQueue().GetCount(), c.held ? 1 : 0);
}

// Several rows differ from a neighbour in one flag, which is then what decides: end_turn during a
// walk passes with synching and waits without it. The names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Queue, HoldRules,
    ::testing::Values(
        HoldCase{"ComputerWalkingHoldsItsMove", GameEvent::typePlayerGotoPoint, true, true, false, true, false, true},
        HoldCase{"HumanWalkingMovesAgain", GameEvent::typePlayerGotoPoint, false, true, false, true, false, false},
        HoldCase{"ComputerStandingMoves", GameEvent::typePlayerGotoPoint, true, false, false, true, false, false},
        HoldCase{"MoveIgnoresAPendingPick", GameEvent::typePlayerGotoPoint, false, true, true, true, false, false},
        HoldCase{"PickWaitsForTheWalkToAPick", GameEvent::typeObjectPick, false, true, true, true, false, true},
        // The owner picked where its walk ended: a slower machine's player
        // may not be there yet.
        HoldCase{"PickWaitsForAWalkWithoutAPendingPick", GameEvent::typeObjectPick, false, true, false, true, false,
                 true},
        HoldCase{"PhantomResultWaitsForTheWalk", GameEvent::typePhantomResult, true, true, false, true, false, true},
        HoldCase{"PhantomResultRunsWhenStanding", GameEvent::typePhantomResult, true, false, false, true, false, false},
        HoldCase{"PickRunsWhenStanding", GameEvent::typeObjectPick, false, false, true, true, false, false},
        HoldCase{"SignPickWaits", GameEvent::typeAreaSignPick, true, true, true, true, false, true},
        HoldCase{"TrapDropWaits", GameEvent::typeDropTrapComponent, false, true, true, false, false, true},
        HoldCase{"EndTurnPassesWhenSynching", GameEvent::typeEndTurn, false, true, true, true, false, false},
        HoldCase{"EndTurnWaitsWithoutSynching", GameEvent::typeEndTurn, false, true, true, false, false, true},
        HoldCase{"TimeRunsDuringAWalkToAPick", GameEvent::typePlayerTime, false, true, true, true, false, false},
        HoldCase{"NothingRunsBeforeTheSynch", GameEvent::typePlayerTime, false, false, false, true, true, true},
        HoldCase{"PacketFlagIgnoredWithoutSynching", GameEvent::typePlayerTime, false, false, false, false, true,
                 false}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

TEST_F(QueueTest, SecondPickWaitsForTheFirstArrival)
{
    Queue({GameEvent::typeObjectPick, 0, 3});
    Queue({GameEvent::typeObjectPick, 1, 4});

    // The first pick is taken off and starts the walk; the second is then held, so this one call
    // returns true and leaves one entry.
    EXPECT_TRUE(world().ProcessEvents());
    EXPECT_EQ(world().EventQueue().GetCount(), 1);
    EXPECT_EQ(player(0).walk.motionState, WorldPlayer::kWalking);
    EXPECT_EQ(world().Turn().sent.pickClue, 3);
    EXPECT_EQ(world().Pick().object, world().AreaLists().interactiveObjects[0]);
    EXPECT_TRUE(world().ProcessEvents()) << "still walking";

    // Plays the end of the walk: the player stands before the arrival is reported, and the arrival
    // clears the pick so that the next one can start.
    player(0).walk.motionState = WorldPlayer::kStanding;
    world().HandleWalkDoneEvent();
    EXPECT_EQ(world().Pick().kind, World::kNoPick);
    EXPECT_FALSE(world().ProcessEvents());
    EXPECT_EQ(world().Turn().sent.pickClue, 4);
    EXPECT_EQ(world().Pick().object, world().AreaLists().interactiveObjects[1]);
    EXPECT_EQ(player(0).calls, (std::vector<std::string>{"WalkTo 32,48", "SetMotionState 2 0", "SetGoalState 0",
                                                         "WalkTo 48,48", "SetMotionState 2 0"}));
}

// A peer's pick that waits for the walk to the pick before it is judged
// before it waits: a refused one is dropped at once, and the events behind
// it run; one that passes waits as before.
TEST_F(QueueTest, APeersRefusedPickHoldsNothingBack)
{
    player(0).walk.motionState = WorldPlayer::kWalking;
    world().SetPickKind(0);
    const EventOrigin seat0 = EventOrigin::Remote(0, false);
    // Each pick has a time event behind it, eight events in all. Three picks are refused and their
    // time events run, so the fourth pick and its time event are the two left.
    for (const GameEvent& pick :
         {GameEvent{GameEvent::typeObjectPick, 99, 0}, GameEvent{GameEvent::typeRedHerringPick, 0},
          GameEvent{GameEvent::typeManholePick, 2, 0}, GameEvent{GameEvent::typeObjectPick, 1, 0}}) {
        world().EventQueue().Append(pick, seat0);
        world().EventQueue().Append({GameEvent::typePlayerTime, 900}, seat0);
    }
    const int8_t points = player(0).budget.movePoints;

    LogCapture log;
    EXPECT_TRUE(world().ProcessEvents()) << "the genuine pick waits";
    EXPECT_EQ(log.Text(), "NET ERROR: got object pick for index 99, which doesn't exist\n"
                          "NET ERROR: got red herring pick for index 0, which doesn't exist\n"
                          "NET ERROR: got manhole_pick with bad argument a = 2\n");
    EXPECT_EQ(player(0).budget.movePoints, points - 1) << "the red herring is charged all the same";
    EXPECT_EQ(player(0).budget.timeLeft, 900);
    ASSERT_EQ(world().EventQueue().GetCount(), 2);
    EXPECT_EQ(world().EventQueue().Head().event.a, 1);
}

TEST_F(QueueTest, APickWithoutAPathArrivesAtOnce)
{
    // Without a path there is no walk to wait for, so the arrival is handled inside the same
    // ProcessEvents. The logged line comes from that arrival, as the object holds no seed.
    player(0).walk.pathFound = false;
    Queue({GameEvent::typeObjectPick, 1, 2});
    LogCapture log;
    EXPECT_FALSE(world().ProcessEvents());
    EXPECT_EQ(log.Text(), "Got interactive object pick that wasn't seeded\n");
    EXPECT_EQ(world().Pick().kind, World::kNoPick);
    EXPECT_EQ(player(0).walk.motionState, WorldPlayer::kStanding);
}

TEST_F(QueueTest, PickIndexChecksKeepTheirTexts)
{
    // Trap 0 and object 0 become the same object, so hiding it once makes AIPickCheck fail for
    // both kinds of pick.
    world().AddTrapComponent(world().AreaLists().interactiveObjects[0]);
    Queue({GameEvent::typeObjectPick, 2, 0});
    Queue({GameEvent::typeObjectPick, 25, 0});
    Queue({GameEvent::typeTrapPick, -1});
    Queue({GameEvent::typeRedHerringPick, 0});
    // The queue has not run yet, so the object is hidden for the picks queued above as well as for
    // the two below.
    world().AreaLists().interactiveObjects[0]->SetVisible(false);
    Queue({GameEvent::typeObjectPick, 0, 0});
    Queue({GameEvent::typeTrapPick, 0});
    const int8_t points = player(0).budget.movePoints;

    LogCapture log;
    EXPECT_FALSE(world().ProcessEvents());
    EXPECT_EQ(log.Text(), "NET ERROR: got object pick for index 2, which doesn't exist\n"
                          "NET ERROR: got object pick for index 25, which doesn't exist\n"
                          "NET ERROR: got trap pick for index -1, which doesn't exist\n"
                          "NET ERROR: got red herring pick for index 0, which doesn't exist\n"
                          "NET ERROR: got object pick for index 0, which AIPickCheck fails for\n"
                          "NET ERROR: got trap pick for index 0, which AIPickCheck fails for\n");
    // The red herring is charged all the same; nothing else moved.
    EXPECT_EQ(player(0).budget.movePoints, points - 1);
    EXPECT_EQ(player(0).walk.motionState, WorldPlayer::kStanding);
}

TEST_F(QueueTest, EventsStayQueuedWhileADialogIsCurrent)
{
    m.ui.dialogCurrent = true;
    Queue({GameEvent::typePlayerTime, 900});
    // False does not mean an empty queue here: a dialog is not reported as a hold, and the count
    // shows that the event is still waiting.
    EXPECT_FALSE(world().ProcessEvents());
    EXPECT_EQ(world().EventQueue().GetCount(), 1);
    m.ui.dialogCurrent = false;
    EXPECT_FALSE(world().ProcessEvents());
    EXPECT_EQ(player(0).budget.timeLeft, 900);
}

TEST_F(QueueTest, SinglePlayerPostsNothingAndANonLocalPostChangesNothing)
{
    // The flag decides whether the event is applied on this machine. With false the time stays at
    // its initial 60000; with true it becomes 1234 at once, without ProcessEvents.
    world().PostEvent({GameEvent::typePlayerTime, 1234}, false);
    EXPECT_EQ(player(0).budget.timeLeft, 60000);
    world().PostEvent({GameEvent::typePlayerTime, 1234}, true);
    EXPECT_EQ(player(0).budget.timeLeft, 1234);
    EXPECT_TRUE(m.session.sent.empty());
}

TEST_F(QueueTest, UnknownAndSessionOnlyTypesAreConsumed)
{
    // An event that nothing acts on must still leave the queue, or it would block those behind it.
    for (int32_t type : {8, 9, 10, 12, 20, 23, 44, 46, 99, -3})
        Queue({type, 1, 2, 3, 4, 5});
    LogCapture log;
    EXPECT_FALSE(world().ProcessEvents());
    EXPECT_TRUE(world().EventQueue().IsEmpty());
    EXPECT_EQ(log.Text(), "");
}

}  // namespace
