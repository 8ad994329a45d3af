/*
 * Plays network events through one world per machine and checks what each machine runs, refuses,
 * delays or passes on. A test builds a host and one or two clients with connected sessions, puts
 * events in with an origin through Receive, PostEvent or the queue itself, and then mostly runs
 * ProcessEvents on the machine of interest. The outcome is read from lists that the fakes record
 * (sent, relayed, calls, chat), the log text and the engine state. These lists keep growing during
 * a test, so setup noise is cleared where exact lists are compared, and counts are running totals.
 * Order matters throughout: the readiness of the world when an event is processed decides whether
 * it runs or stays queued.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AI/QueuedAction.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/LogCapture.h"
#include "Support/TestMachine.h"
#include "World/InteractiveObject.h"
#include "World/RufkinObject.h"

namespace {

constexpr int32_t kHuman = GameInstance::kindHuman;
constexpr int32_t kComputer = GameInstance::kindMediumComputer;
constexpr int32_t kNone = GameInstance::kindNone;

// One machine of a network game of the Multi Standard variant at its own
// seat, with a 21 x 11 tile walk grid.
void SetUpMachine(TestMachine& m, bool host, int32_t ownSeat, int32_t kind0, int32_t kind1, int32_t kind2,
                  int32_t kind3)
{
    m.MakeNetworkGame(host, ownSeat);
    m.SetSeats(kind0, kind1, kind2, kind3);
    m.StartEngine(GameInstance::variantMultiStandard);
    // The grid covers 0 to 320 by 0 to 160. With tiles of 16 and both edges counted that is 320 /
    // 16 + 1 = 21 by 160 / 16 + 1 = 11, so 16,16 is a valid point while x 9999, y -500 and y 400
    // in the refused cases are not.
    m.world->GetWalkGrid()->Build(m.world.get(), 0, 0, 320, 160);
}

// One row of the table of refusals: the machine that receives, whose turn it is, the event with
// its sender, and the log text expected. The name becomes part of the test's name, so it must be
// unique and hold only letters and digits.
struct RefusedCase {
    const char* name;
    bool onHost;
    // Decides who may send a rule event. With seat 2, a computer, client 1's move is refused
    // although its arguments are good; with seat 3, which is empty, there is no current player,
    // and client 1's player_time is refused as well.
    int32_t currentSeat;
    // The type comes first, then arguments a to e in order. {24, 0, 0, 9999, 16} is type 24 with a
    // = 0, b = 0, c = 9999 and d = 16, which is why its line names c.
    GameEvent event;
    EventOrigin origin;
    // Compared with the whole captured text, newline included, so a second line or a missing one
    // fails the case too.
    const char* line;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of RefusedCase. Without it a failure would show the struct as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedEvents : public ::testing::TestWithParam<RefusedCase> {};

// Seats: 0 the host (human), 1 a client (human), 2 a computer, 3 empty. The
// machine is the host, or the client at seat 1.
TEST_P(RefusedEvents, OneLineAndNoChange)
{
    const RefusedCase& c = GetParam();
    TestMachine m;
    SetUpMachine(m, c.onHost, c.onHost ? 0 : 1, kHuman, kHuman, kComputer, kNone);
    // The turn is set before the calls are cleared and the state is read, so whatever SetPlayer
    // records or changes does not count against the refused event.
    m.world->Engine()->SetPlayer(c.currentSeat);
    m.world->calls.clear();
    const int32_t state = m.world->Engine()->State();
    m.session.Receive(c.event, c.origin);

    LogCapture log;
    // The return value is false because nothing is left waiting: a refused event is taken off the
    // queue rather than kept for a later pass.
    EXPECT_FALSE(m.world->ProcessEvents());
    EXPECT_EQ(log.Text(), c.line);
    EXPECT_TRUE(m.session.relayed.empty());
    EXPECT_TRUE(m.session.sent.empty());
    EXPECT_TRUE(m.world->calls.empty());
    EXPECT_TRUE(m.ui.chat.empty());
    EXPECT_TRUE(m.ui.calls.empty());
    EXPECT_EQ(m.world->Engine()->State(), state);
    EXPECT_FALSE(m.world->IsGameOver());
    // Seat 3 is left out because it is empty from the start. For the other three the kind must
    // still be set afterwards, which is what catches a refused drop or leave that frees the seat
    // anyway.
    for (int32_t seat = 0; seat < 3; ++seat) {
        EXPECT_TRUE(m.world->FakePlayer(seat)->calls.empty()) << seat;
        EXPECT_TRUE(m.world->FakePlayer(seat)->budget.calls.empty()) << seat;
        EXPECT_NE(m.setup.GetPlayerKind(seat), kNone) << seat;
    }
}

// The second argument tells whether the sender is the host. It matters apart from the seat:
// all_ready, host_left and player_left are refused on a client when they come from a seat that is
// not the host.
const EventOrigin kFromClient = EventOrigin::Remote(1, false);
const EventOrigin kFromHost = EventOrigin::Remote(0, true);

// clang-format off: one case a row
INSTANTIATE_TEST_SUITE_P(
    World, RefusedEvents,
    ::testing::Values(
        // Arguments, from the machine that decides for the current player.
        RefusedCase{"MoveOffTheGridX", true, 1, {24, 0, 0, 9999, 16}, kFromClient,
                    "NET ERROR: got player_goto_point with bad argument c = 9999\n"},
        RefusedCase{"MoveOffTheGridY", true, 1, {24, 0, 0, 16, -500}, kFromClient,
                    "NET ERROR: got player_goto_point with bad argument d = -500\n"},
        RefusedCase{"MoveEndingOffTheGrid", true, 1, {24, 16, 9999, 16, 16}, kFromClient,
                    "NET ERROR: got player_goto_point with bad argument b = 9999\n"},
        RefusedCase{"SuspectWalkStartOffTheGrid", false, 0, {25, 16, 16, 16, 400}, kFromHost,
                    "NET ERROR: got sus_goto_point with bad argument d = 400\n"},
        RefusedCase{"GoToPointBeyondTheCount", false, 0, {26, 0}, kFromHost,
                    "NET ERROR: got sus_start_goto_point with bad argument a = 0\n"},
        RefusedCase{"ClueBeyondNoClue", true, 1, {27, 0, 19}, kFromClient,
                    "NET ERROR: got object_pick with bad argument b = 19\n"},
        RefusedCase{"ChaosSpinForAnEmptySeat", true, 1, {29, 3}, kFromClient,
                    "NET ERROR: got assign_chaos_spin with bad argument a = 3\n"},
        RefusedCase{"FunSegmentTwelve", true, 1, {30, 12}, kFromClient,
                    "NET ERROR: got fun_wheel_result with bad argument a = 12\n"},
        RefusedCase{"ChaosFlagTwo", true, 1, {31, 2, 0}, kFromClient,
                    "NET ERROR: got chaos_wheel_result with bad argument a = 2\n"},
        RefusedCase{"ChaosSegmentTwelve", true, 1, {31, 0, 12}, kFromClient,
                    "NET ERROR: got chaos_wheel_result with bad argument b = 12\n"},
        RefusedCase{"SevenSnacks", true, 1, {32, 7, 1}, kFromClient,
                    "NET ERROR: got set_snacks with bad argument a = 7\n"},
        RefusedCase{"SnacksForSeatFour", true, 1, {32, 1, 4}, kFromClient,
                    "NET ERROR: got set_snacks with bad argument b = 4\n"},
        RefusedCase{"ManholeToAreaNine", true, 1, {33, 9, 0}, kFromClient,
                    "NET ERROR: got manhole_pick with bad argument a = 9\n"},
        RefusedCase{"ManholeInAnAreaWithoutOne", true, 1, {33, 2, 0}, kFromClient,
                    "NET ERROR: got manhole_pick with bad argument a = 2\n"},
        RefusedCase{"SuspectPickWithoutASuspect", true, 1, {36, 16, 16}, kFromClient,
                    "NET ERROR: got suspect_pick with bad argument a = 16\n"},
        RefusedCase{"SeedIndexTwentyFive", false, 2, {37, 25, 0, 0, 0, 0}, kFromHost,
                    "NET ERROR: got dynamic_area_seed with bad argument a = 25\n"},
        RefusedCase{"SeedForAnEmptySeat", false, 2, {37, 0, 0, 0, 0, 3}, kFromHost,
                    "NET ERROR: got dynamic_area_seed with bad argument e = 3\n"},
        RefusedCase{"WindowFlagTwo", true, 1, {38, 2, 0}, kFromClient,
                    "NET ERROR: got mp_window_open with bad argument a = 2\n"},
        RefusedCase{"TrapSlotFour", true, 1, {40, 4}, kFromClient,
                    "NET ERROR: got drop_trap_component with bad argument a = 4\n"},
        RefusedCase{"SignBudgetFlagTwo", true, 1, {41, 0, 2}, kFromClient,
                    "NET ERROR: got area_sign_pick with bad argument b = 2\n"},
        RefusedCase{"SuspectSix", true, 1, {42, 0, 6}, kFromClient,
                    "NET ERROR: got ask_current_suspect with bad argument b = 6\n"},
        RefusedCase{"PhantomExitAreaNine", false, 0, {43, 1, 9}, kFromHost,
                    "NET ERROR: got phantom_result with bad argument b = 9\n"},
        RefusedCase{"DropOfAComputerSeat", true, 1, {7, 2}, EventOrigin::Local(),
                    "NET ERROR: got player_dropped with bad argument a = 2\n"},
        RefusedCase{"LeftSeatOutOfRange", false, 0, {19, -1}, kFromHost,
                    "NET ERROR: got player_left with bad argument a = -1\n"},
        // Origins.
        RefusedCase{"ClientMoveInAComputersTurn", true, 2, {24, 0, 0, 16, 16}, kFromClient,
                    "NET ERROR: got player_goto_point from seat 1, which may not send it\n"},
        RefusedCase{"ClientTimeInTheHostsTurn", true, 0, {28, 5000}, kFromClient,
                    "NET ERROR: got player_time from seat 1, which may not send it\n"},
        RefusedCase{"AllReadyFromAClient", true, 1, {15}, kFromClient,
                    "NET ERROR: got all_ready from seat 1, which may not send it\n"},
        RefusedCase{"SuspectWalkFromAClient", true, 1, {25, 16, 16, 16, 16}, kFromClient,
                    "NET ERROR: got sus_goto_point from seat 1, which may not send it\n"},
        RefusedCase{"AllReadyFromANonHost", false, 0, {15}, EventOrigin::Remote(3, false),
                    "NET ERROR: got all_ready from seat 3, which may not send it\n"},
        RefusedCase{"HostLeftFromANonHost", false, 0, {17}, EventOrigin::Remote(2, false),
                    "NET ERROR: got host_left from seat 2, which may not send it\n"},
        RefusedCase{"PlayerLeftFromANonHost", false, 0, {19, 0}, EventOrigin::Remote(3, false),
                    "NET ERROR: got player_left from seat 3, which may not send it\n"},
        RefusedCase{"DropOfAnotherSeat", true, 1, {7, 0}, kFromClient,
                    "NET ERROR: got player_dropped from seat 1, which may not send it\n"},
        RefusedCase{"DropOnAClient", false, 0, {7, 1}, kFromHost,
                    "NET ERROR: got player_dropped from seat 0, which may not send it\n"},
        RefusedCase{"ReadyOnAClient", false, 0, {6}, kFromHost,
                    "NET ERROR: got ready from seat 0, which may not send it\n"},
        RefusedCase{"StopFromTheNetwork", false, 0, {16}, kFromHost,
                    "NET ERROR: got game_stopped from seat 0, which may not send it\n"},
        RefusedCase{"SessionLostFromTheNetwork", false, 0, {18}, kFromHost,
                    "NET ERROR: got session_lost from seat 0, which may not send it\n"},
        RefusedCase{"SenderWithoutASeat", true, 1, {24, 0, 0, 16, 16}, EventOrigin::Remote(4, false),
                    "NET ERROR: got player_goto_point from seat 4, which may not send it\n"},
        RefusedCase{"RuleEventWithoutACurrentPlayer", true, 3, {28, 5000}, kFromClient,
                    "NET ERROR: got player_time from seat 1, which may not send it\n"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });
// clang-format on

// The host and the client at seat 1; seat 2 is a second client when
// threeHumans, else a computer.
class NetworkGame : public ::testing::Test {
protected:
    // By default seat 2 is a computer and seat 3 is empty, so two humans play. Tests that need a
    // third human, or that use the second client, must pass kHuman for seat 2.
    void Start(int32_t kind2 = kComputer, int32_t kind3 = kNone)
    {
        SetUpMachine(host, true, 0, kHuman, kHuman, kind2, kind3);
        SetUpMachine(client, false, 1, kHuman, kHuman, kind2, kind3);
        // Each client is connected to the host and not to the other client, so what one client
        // does reaches the other only through the host.
        FakeGameSession::Connect(host.session, client.session);
        // Without a third human, second is neither set up nor connected, and a test must not touch
        // its world.
        if (kind2 == kHuman) {
            SetUpMachine(second, false, 2, kHuman, kHuman, kind2, kind3);
            FakeGameSession::Connect(host.session, second.session);
        }
    }

    // Counts over everything recorded so far, so a test that goes through several waits expects
    // totals such as 1, 2 and then still 2.
    static int32_t Count(const std::vector<GameEvent>& events, int32_t type)
    {
        int32_t count = 0;
        for (const GameEvent& event : events)
            count += event.type == type ? 1 : 0;
        return count;
    }

    TestMachine host;
    TestMachine client;
    TestMachine second;
};

TEST_F(NetworkGame, AllReadyOnceWhenEveryHumanReported)
{
    for (const int32_t humans : {2, 4}) {
        TestMachine m;
        SetUpMachine(m, true, 0, kHuman, kHuman, humans == 4 ? kHuman : kComputer, humans == 4 ? kHuman : kNone);
        m.world->Engine()->Pause();
        // Starts at 1 because seat 0 is the host itself, whose ready is posted separately further
        // down.
        for (int32_t seat = 1; seat < humans; ++seat) {
            m.session.Receive({GameEvent::typeReady}, EventOrigin::Remote(seat, false));
            // A machine's second ready answers the next wait: it got there
            // before the host did.
            m.session.Receive({GameEvent::typeReady}, EventOrigin::Remote(seat, false));
        }
        // A second ready from the same seat does not raise readyCount. With 4 humans six readies
        // arrive from three seats and the count is 3; the other three are kept for the following
        // wait.
        m.world->ProcessEvents();
        EXPECT_EQ(Count(m.session.sent, GameEvent::typeAllReady), 0) << humans;
        EXPECT_EQ(m.world->Synch().readyCount, humans - 1);
        EXPECT_EQ(m.world->Engine()->State(), TurnEngine::statePaused);

        // The host's own ready completes the set. Its effect is visible straight after PostEvent,
        // with no ProcessEvents in between: all_ready is sent, the engine leaves the pause, and
        // the kept readies become the new count.
        m.world->PostEvent({GameEvent::typeReady}, true);
        EXPECT_EQ(Count(m.session.sent, GameEvent::typeAllReady), 1) << humans;
        EXPECT_NE(m.world->Engine()->State(), TurnEngine::statePaused) << humans;
        EXPECT_EQ(m.world->Synch().readyCount, humans - 1) << "the early readies count for the next wait";

        // The next wait lacks only the host's own ready.
        m.world->Engine()->Pause();
        m.world->PostEvent({GameEvent::typeReady}, true);
        EXPECT_EQ(Count(m.session.sent, GameEvent::typeAllReady), 2) << humans;
        EXPECT_EQ(m.world->Synch().readyCount, 0);

        // The one after that waits for every machine again.
        m.world->Engine()->Pause();
        // The early readies are used up by now, so the host's ready stands alone, the total stays
        // at 2 and the engine remains paused.
        m.world->PostEvent({GameEvent::typeReady}, true);
        EXPECT_EQ(Count(m.session.sent, GameEvent::typeAllReady), 2) << humans;
        EXPECT_EQ(m.world->Engine()->State(), TurnEngine::statePaused);
    }
}

// A peer that floods readies answers no wait beyond the next one: the host
// still waits for it after that.
TEST_F(NetworkGame, ReadiesFarAheadAnswerOnlyTheNextWait)
{
    TestMachine m;
    SetUpMachine(m, true, 0, kHuman, kHuman, kComputer, kNone);
    m.world->Engine()->Pause();
    // Of the six readies the first counts for the current wait and the second for the next one.
    // The other four must leave no trace, or the third wait below would end without a new ready
    // from seat 1.
    for (int32_t i = 0; i < 6; ++i)
        m.session.Receive({GameEvent::typeReady}, EventOrigin::Remote(1, false));
    m.world->ProcessEvents();

    for (const int32_t waits : {1, 2}) {
        m.world->PostEvent({GameEvent::typeReady}, true);
        EXPECT_EQ(Count(m.session.sent, GameEvent::typeAllReady), waits);
        // The all_ready has just resumed the engine, so it is paused again to begin the next wait.
        // After the second round this sets up the third wait, which has to fail.
        m.world->Engine()->Pause();
    }
    m.world->PostEvent({GameEvent::typeReady}, true);
    EXPECT_EQ(Count(m.session.sent, GameEvent::typeAllReady), 2);
    EXPECT_EQ(m.world->Synch().readyCount, 1) << "only the host's own";
    EXPECT_EQ(m.world->Engine()->State(), TurnEngine::statePaused);
}

// A host whose seat is a computer player's, or that holds none, is waited
// for too: the clients' readies alone would resume the game before the host
// itself paused, and the host would then wait for ever.
TEST_F(NetworkGame, TheHostsOwnReadyIsAwaitedWhateverItsSeat)
{
    for (const int32_t ownSeat : {0, 4}) {
        TestMachine m;
        // With own seat 0 that seat is a computer's, and seats 1 and 2 are the human clients. With
        // own seat 4 the host holds none of the seats 0 to 3, and seats 0, 1 and 2 are all remote
        // humans.
        SetUpMachine(m, true, ownSeat, ownSeat == 0 ? kComputer : kHuman, kHuman, kHuman, kNone);
        m.world->Engine()->Pause();
        // Each remote human reports, 2 of them in the first round and 3 in the second. That equals
        // the number of human seats, so a host that compared only those two numbers would send
        // all_ready too early.
        for (int32_t seat = ownSeat == 0 ? 1 : 0; seat < 3; ++seat)
            m.session.Receive({GameEvent::typeReady}, EventOrigin::Remote(seat, false));
        m.world->ProcessEvents();
        EXPECT_EQ(Count(m.session.sent, GameEvent::typeAllReady), 0) << ownSeat;
        EXPECT_EQ(m.world->Engine()->State(), TurnEngine::statePaused) << ownSeat;

        m.world->PostEvent({GameEvent::typeReady}, true);
        EXPECT_EQ(Count(m.session.sent, GameEvent::typeAllReady), 1) << ownSeat;
        EXPECT_NE(m.world->Engine()->State(), TurnEngine::statePaused) << ownSeat;
    }
}

// The host's suspect walks in an area that a client has yet to load (the
// first of the game): the walk waits for the load instead of being refused
// against the points of no area, or of the area being left.
TEST_F(NetworkGame, TheHostsSuspectWaitsForTheAreaToLoad)
{
    Start();
    // The area change state together with a pending area is how a client looks while it still has
    // area 4 to load.
    client.world->Engine()->SetState(TurnEngine::stateAreaChange);
    client.world->SetPendingAndNextArea(4);
    client.session.Receive({GameEvent::typeSusStartGotoPoint, 2}, kFromHost);
    LogCapture log;
    // True tells that an event is held back for later, and the event stays in the queue, neither
    // run nor refused.
    EXPECT_TRUE(client.world->ProcessEvents());
    EXPECT_EQ(client.world->EventQueue().GetCount(), 1);

    // Three points make index 2 the last valid one. They are in place before the pending area is
    // cleared, because the event is checked against the count as soon as the wait is over.
    client.world->SetGoToPoints(std::vector<GamePoint3>(3));
    client.world->SetPendingAndNextArea(kNoArea);
    client.world->Engine()->SetState(TurnEngine::stateWaiting);
    EXPECT_FALSE(client.world->ProcessEvents());
    EXPECT_TRUE(client.world->EventQueue().IsEmpty());
    EXPECT_EQ(log.Text().find("NET ERROR"), std::string::npos) << log.Text();
}

// The owner's player went through a sign and, in the area it entered,
// walks and picks; this machine's player has yet to leave the old area. The
// walk and the pick wait for the load rather than run in the area being
// left, and the pick then waits for the walk.
TEST_F(NetworkGame, TheOwnersWalkAndPickInANewAreaWaitForTheLoad)
{
    Start();
    client.world->Engine()->SetState(TurnEngine::stateAreaChange);
    client.world->SetPendingAndNextArea(4);
    // The first pair is where the walk ends and the second where it starts, so this replays as
    // FollowWalk 40,50 to 32,48. The host is the sender and also the owner of the player at seat
    // 0.
    client.session.Receive({GameEvent::typePlayerGotoPoint, 32, 48, 40, 50}, kFromHost);
    client.session.Receive({GameEvent::typeAreaSignPick, 3, 0}, kFromHost);
    LogCapture log;
    EXPECT_TRUE(client.world->ProcessEvents());
    // Both events are kept in order: the pick may not overtake the walk that came before it.
    EXPECT_EQ(client.world->EventQueue().GetCount(), 2);
    EXPECT_TRUE(client.world->FakePlayer(0)->calls.empty());

    client.world->SetPendingAndNextArea(kNoArea);
    client.world->Engine()->SetState(TurnEngine::stateWaiting);
    // Still true after the load: this pass starts the walk, and the pick behind it now waits for
    // the walk to finish, which leaves one event in the queue.
    EXPECT_TRUE(client.world->ProcessEvents());
    EXPECT_EQ(client.world->FakePlayer(0)->calls,
              (std::vector<std::string>{"FollowWalk 40,50 to 32,48", "SetMotionState 2 0"}));
    EXPECT_EQ(client.world->EventQueue().GetCount(), 1);
    EXPECT_EQ(log.Text().find("NET ERROR"), std::string::npos) << log.Text();
}

// A peer's walk that ends where no walk could stand is refused before it
// runs or goes on: nothing moves, and the refusal is a network error.
TEST_F(NetworkGame, AWalkEndingWhereNoWalkEndsIsRefused)
{
    Start();
    // The point 32,48 lies within the grid and passes the range check of the arguments. The
    // refusal therefore comes from the later check of the walk's end, which has a log line of its
    // own instead of the one about a bad argument.
    client.world->FakePlayer(0)->walk.endFits = false;
    client.session.Receive({GameEvent::typePlayerGotoPoint, 32, 48, 40, 50}, kFromHost);
    LogCapture log;
    client.world->ProcessEvents();
    EXPECT_TRUE(client.world->EventQueue().IsEmpty());
    EXPECT_TRUE(client.world->FakePlayer(0)->calls.empty());
    EXPECT_NE(log.Text().find("NET ERROR: got player_goto_point ending at 32,48"), std::string::npos) << log.Text();
}

// The host's player came up a manhole and at once picked it again; this
// machine still plays the way up, which hides the manhole. The pick waits
// for that to end rather than find no manhole to walk to.
TEST_F(NetworkGame, APeersPickWaitsForThisMachinesSequence)
{
    Start();
    auto* manhole = new RufkinObject;
    client.world->AddObject(manhole);
    client.world->SetManhole(manhole);
    // As long as this hide action is queued, the machine counts as still playing its sequence.
    // ClearActions further down ends it, and the next pass takes the pick.
    client.world->QueueAction({QueuedAction::typeHide, manhole, QueuedAction::kNoAnimation, QueuedAction::kNoSound, 0});
    client.session.Receive({GameEvent::typeManholePick, 2, 0}, kFromHost);
    LogCapture log;
    EXPECT_TRUE(client.world->ProcessEvents());
    EXPECT_EQ(client.world->EventQueue().GetCount(), 1);

    client.world->ClearActions();
    EXPECT_FALSE(client.world->ProcessEvents());
    EXPECT_TRUE(client.world->EventQueue().IsEmpty());
    // The first argument of the pick, 2, is recorded as the area to go to, which shows that the
    // delayed event kept its arguments.
    EXPECT_EQ(client.world->Turn().sent.manholeArea, 2);
    EXPECT_EQ(client.world->FakePlayer(0)->calls.front(), "GoToManhole");
    EXPECT_EQ(log.Text().find("NET ERROR"), std::string::npos) << log.Text();
}

// A spin replayed from the host opens its dialog; an event that came in the
// same poll waits until the dialog has gone, as if it had come later.
TEST_F(NetworkGame, AnEventThatOpensADialogStopsThePass)
{
    Start();
    client.world->Engine()->SetState(TurnEngine::stateWaiting);
    client.session.Receive({GameEvent::typeFunWheelResult, 11}, kFromHost);
    // Four snacks for seat 0, the current player. The value is read back below, once the event has
    // been let through.
    client.session.Receive({GameEvent::typeSetSnacks, 4, 0}, kFromHost);
    LogCapture log;
    // False although one event is left. A pass stopped by a dialog differs here from one that
    // waits for a load, a walk or a sequence, which returns true, so false does not mean that the
    // queue is empty.
    EXPECT_FALSE(client.world->ProcessEvents());
    EXPECT_TRUE(client.ui.DialogCurrent());
    EXPECT_EQ(client.world->EventQueue().GetCount(), 1);

    // The dialog of the fake UI stays open until a test resets this flag, and until then later
    // passes would leave the snacks event where it is.
    client.ui.dialogCurrent = false;
    EXPECT_FALSE(client.world->ProcessEvents());
    EXPECT_TRUE(client.world->EventQueue().IsEmpty());
    ASSERT_NE(client.world->CurrentPlayer(), nullptr);
    EXPECT_EQ(client.world->CurrentPlayer()->Snacks(), 4);
    EXPECT_EQ(log.Text().find("NET ERROR"), std::string::npos) << log.Text();
}

// With three humans, the host and seat 1 give 2 of the 3 readies needed. Dropping seat 2 lowers
// the need to 2, and since no further ready will come to trigger the check, the drop itself has to
// send all_ready.
TEST_F(NetworkGame, ADropEndsAWaitThatLackedOnlyTheDroppedPlayer)
{
    Start(kHuman);
    host.world->PostEvent({GameEvent::typeReady}, true);
    host.session.Receive({GameEvent::typeReady}, EventOrigin::Remote(1, false));
    host.world->ProcessEvents();
    EXPECT_EQ(Count(host.session.sent, GameEvent::typeAllReady), 0);

    host.world->EventQueue().Append({GameEvent::typePlayerDropped, 2}, EventOrigin::Local());
    host.world->ProcessEvents();
    EXPECT_EQ(Count(host.session.sent, GameEvent::typeAllReady), 1);
}

// The ready of seat 2 must go away with the player. If it stayed, it would make 2 of the 2 readies
// needed together with the host's, and all_ready would go out while seat 1 has yet to report.
TEST_F(NetworkGame, ADropOfAPlayerWhoReportedKeepsWaitingForTheOthers)
{
    Start(kHuman);
    host.session.Receive({GameEvent::typeReady}, EventOrigin::Remote(2, false));
    // A client may report its own drop: the sender's seat equals the argument. The same event
    // about another seat is refused.
    host.session.Receive({GameEvent::typePlayerDropped, 2}, EventOrigin::Remote(2, false));
    host.world->PostEvent({GameEvent::typeReady}, true);
    host.world->ProcessEvents();
    EXPECT_EQ(Count(host.session.sent, GameEvent::typeAllReady), 0);

    host.session.Receive({GameEvent::typeReady}, EventOrigin::Remote(1, false));
    host.world->ProcessEvents();
    EXPECT_EQ(Count(host.session.sent, GameEvent::typeAllReady), 1);
}

TEST_F(NetworkGame, DroppingTheCurrentPlayerEndsTheTurnOnceOnEveryMachine)
{
    Start(kHuman);
    for (TestMachine* m : {&host, &client, &second})
        m->world->Engine()->SetPlayer(2);
    // The leaving client says so, and the host's session notices too.
    host.session.Receive({GameEvent::typePlayerDropped, 2}, EventOrigin::Remote(2, false));
    // The second notice of the same drop. It has to pass without effect and without a log line,
    // although seat 2 is already empty when it is processed.
    host.world->EventQueue().Append({GameEvent::typePlayerDropped, 2}, EventOrigin::Local());

    LogCapture log;
    host.world->ProcessEvents();
    client.world->ProcessEvents();
    // The client has already had player_left through its connection to the host. This extra copy
    // checks that a repeated one changes nothing, so chat, slot and hint calls below still appear
    // once.
    client.session.Receive({GameEvent::typePlayerLeft, 2}, EventOrigin::Remote(0, true));
    client.world->ProcessEvents();

    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(Count(host.session.sent, GameEvent::typePlayerLeft), 1);
    // The drop is not relayed as it came, since a client refuses player_dropped from the network.
    // The host turns it into a single player_left of its own.
    EXPECT_TRUE(host.session.relayed.empty());
    // The second machine is left out because it is the one that was dropped.
    for (TestMachine* m : {&host, &client}) {
        EXPECT_EQ(m->world->Engine()->State(), TurnEngine::stateTurnEnd);
        EXPECT_TRUE(m->world->Engine()->IsTurnEndAnnounced());
        // No end_turn can arrive from the dropped owner any more, so all three flags are set as if
        // packet, synch and local turn were complete. With one of them unset, the turn end could
        // wait for something that does not come.
        EXPECT_TRUE(m->world->Synch().endTurnPacketIn);
        EXPECT_TRUE(m->world->Synch().synchDone);
        EXPECT_TRUE(m->world->Synch().localReadyToEnd);
        EXPECT_EQ(m->setup.GetPlayerKind(2), kNone);
        EXPECT_EQ(std::string(m->setup.GetPlayerName(2)), "");
        EXPECT_EQ(m->ui.chat, std::vector<std::string>{"P2 HAS BEEN DROPPED"});
        EXPECT_EQ(std::count(m->session.calls.begin(), m->session.calls.end(), "ClearSlotId 2"), 1);
        // A bar that waited for the player's chase waits no more.
        EXPECT_EQ(std::count(m->ui.calls.begin(), m->ui.calls.end(), "ClearHintFreeze"), 1);
    }
}

TEST_F(NetworkGame, DroppingAnotherPlayerResumesAPausedEngine)
{
    Start(kHuman);
    host.world->Engine()->SetPlayer(0);
    // Read before the pause, because the drop has to bring the engine back to exactly this state.
    // The turn belongs to seat 0, so it goes on, and no end turn packet is assumed.
    const int32_t state = host.world->Engine()->State();
    host.world->Engine()->Pause();
    host.world->EventQueue().Append({GameEvent::typePlayerDropped, 1}, EventOrigin::Local());
    host.world->ProcessEvents();
    EXPECT_EQ(host.world->Engine()->State(), state);
    EXPECT_FALSE(host.world->Synch().endTurnPacketIn);
}

TEST_F(NetworkGame, HostLeftStopsTheGameAndSkipsTheRestOfTheFrame)
{
    Start();
    // Setup has already recorded calls here, and the check below wants none at all from the frame
    // that stops the game.
    client.app.calls.clear();
    client.session.Receive({GameEvent::typeHostLeft}, EventOrigin::Remote(0, true));
    // Queued behind host_left so that the frame still has something to do when the setup is reset.
    client.world->EventQueue().Append({GameEvent::typePlayerTime, 3}, EventOrigin::Local());

    // The update in which the game stops still returns true. Only the one after it returns false,
    // so a caller learns of the end one frame later.
    EXPECT_TRUE(client.world->Update());
    EXPECT_EQ(client.ui.chat, std::vector<std::string>{"HOST HAS LEFT GAME"});
    EXPECT_TRUE(client.world->IsGameOver());
    EXPECT_EQ(client.setup.GetGameMode(), GameInstance::modeNone);
    EXPECT_EQ(client.setup.GetPlayerKind(0), kNone);
    EXPECT_EQ(client.session.calls, std::vector<std::string>{"ResetSlots"});
    EXPECT_EQ(client.ui.calls, std::vector<std::string>{"HideCurrentDialog"});
    EXPECT_TRUE(client.world->calls.empty()) << "no turn phase on the reset setup";
    EXPECT_TRUE(client.app.calls.empty()) << "no cursor either";
    EXPECT_FALSE(client.world->Update());
}

TEST_F(NetworkGame, SessionLostStopsTheGame)
{
    Start();
    // The origin has to be Local: session_lost is something a machine finds out by itself, and the
    // same event from the host is refused.
    client.world->EventQueue().Append({GameEvent::typeSessionLost}, EventOrigin::Local());
    client.world->ProcessEvents();
    EXPECT_EQ(client.ui.chat, std::vector<std::string>{"SESSION LOST"});
    EXPECT_TRUE(client.world->IsGameOver());
}

// Looks at the client while the host's player at seat 0 has the turn, which makes the host the
// rightful sender of end_turn. Start runs in SetUp, so the tests do not call it.
class EndTurn : public NetworkGame {
protected:
    void SetUp() override
    {
        Start();
        client.world->Engine()->SetPlayer(0);
        player = client.world->FakePlayer(0);
    }

    // Delivers end_turn with its synch bytes and processes it at once. Flags, options and the log
    // capture must therefore be in place before the call.
    void Receive(std::vector<uint8_t> synch = {})
    {
        client.session.Receive({GameEvent::typeEndTurn}, EventOrigin::Remote(0, true), std::move(synch));
        client.world->ProcessEvents();
    }

    FakeWorldPlayer* player = nullptr;
};

TEST_F(EndTurn, BeingCaughtLosesTheNextTurn)
{
    FakeWorldVillain* villain = new FakeWorldVillain;
    client.world->AddVillain(villain, villain);
    // The client's copy of the player is still being caught when the owner's turn is already over.
    // The client has to finish this by itself: villain home, chase off, player at rest and the
    // next turn lost.
    player->turn.goalState = WorldPlayer::kGoalGetCaught;
    client.world->SetChaseRunning(true);

    LogCapture log;
    Receive();
    // rfind with position 0 matches only at the very start, so this asks that the text begins with
    // the line and lets others follow.
    EXPECT_EQ(log.Text().rfind("Was in process of GET_CAUGHT when got end_turn message\n", 0), 0u) << log.Text();
    EXPECT_EQ(villain->calls, std::vector<std::string>{"ReturnHome"});
    EXPECT_FALSE(client.world->IsChaseRunning());
    EXPECT_EQ(player->calls, (std::vector<std::string>{"SetMotionState 1 1", "SetGoalState 0"}));
    EXPECT_TRUE(player->budget.lostTurn);
    EXPECT_EQ(client.world->Engine()->State(), TurnEngine::stateTurnEnd);
    EXPECT_TRUE(client.world->Engine()->IsTurnEndAnnounced());
}

TEST_F(EndTurn, SynchingWhenLocalWasReady)
{
    // Local play is finished and only the packet is lacking, so its arrival completes both
    // conditions and nothing is left to wait for.
    client.world->SetLocalReadyToEnd(true);
    LogCapture log;
    Receive();
    // The stream is applied and the turn ends at once, inside ProcessEvents.
    EXPECT_EQ(log.Text(), "SynchEndTurn because got packet & local was already ready\nTruly ending turn\n");
    // The stream is loaded before any other recorded call, so the rest of the turn end works on
    // the owner's values.
    EXPECT_EQ(client.world->calls.front(), "MultiplayerLoad");
    EXPECT_TRUE(client.world->Synch().synchDone);
    EXPECT_FALSE(client.world->Synch().endTurnPacketIn);
}

TEST_F(EndTurn, SynchingWhenLocalWasNotReady)
{
    // The wait start is taken from this stopwatch, which may run on before the event is processed.
    // The checks therefore accept 4321 up to 5320 instead of one exact value.
    client.stopwatch.SetElapsed(4321);
    // Set to true first so that the later check proves the packet resets it; otherwise a flag left
    // over from an earlier synch would pass for this one.
    client.world->SetSynchDone(true);
    LogCapture log;
    Receive();
    EXPECT_EQ(log.Text(), "Got end turn packet, but we're not ready yet\n");
    EXPECT_TRUE(client.world->calls.empty());
    EXPECT_TRUE(client.world->Synch().endTurnPacketIn);
    EXPECT_FALSE(client.world->Synch().synchDone);
    EXPECT_GE(client.world->Synch().endTurnWaitStart, 4321u);
    EXPECT_LT(client.world->Synch().endTurnWaitStart, 4321u + 1000u);
}

TEST_F(EndTurn, WithoutSynchingOnlyTheAnnouncement)
{
    ASSERT_TRUE(client.options.Parse("-nosynchmulti"));
    LogCapture log;
    // Three bytes come with the event, yet with the option on they are not stored and no packet is
    // noted. The turn end is still announced.
    Receive({1, 2, 3});
    EXPECT_EQ(log.Text(), "");
    EXPECT_TRUE(client.world->Engine()->IsTurnEndAnnounced());
    EXPECT_FALSE(client.world->Synch().endTurnPacketIn);
    EXPECT_EQ(client.world->SynchStream().GetFileSize(), 0u);
}

TEST_F(EndTurn, TheStreamIsTakenWhenTheEventRuns)
{
    // A dialog holds the queue: the stream stays with its event.
    client.ui.dialogCurrent = true;
    client.session.Receive({GameEvent::typeEndTurn}, EventOrigin::Remote(0, true), {7, 8, 9});
    client.world->ProcessEvents();
    // Two bytes get into the stream while the event is held. When it runs, its own three bytes
    // replace them: a size of 5 would mean they were appended, and 2 that they were taken too
    // early.
    client.world->SynchStream().Write("xy", 2);
    client.ui.dialogCurrent = false;
    client.world->ProcessEvents();

    const NSysMemFile& stream = client.world->SynchStream();
    ASSERT_EQ(stream.GetFileSize(), 3u);
    EXPECT_EQ(std::vector<uint8_t>(stream.GetData(), stream.GetData() + 3), (std::vector<uint8_t>{7, 8, 9}));
}

TEST_F(NetworkGame, TheHostRelaysOnlyWhatItCarriedOut)
{
    Start(kHuman);
    host.world->Engine()->SetPlayer(1);
    auto* object = new InteractiveObject;
    host.world->AddObject(object);
    object->OnAddedToWorld();

    // The test adds one object, which is picked as 0, so number 3 finds none. Of the four events
    // from seat 1 only the last pick is passed on; the time is not relayed, and result 40 is
    // beyond the last segment, 11.
    host.session.Receive({GameEvent::typeObjectPick, 3, 0}, EventOrigin::Remote(1, false));
    host.session.Receive({GameEvent::typePlayerTime, 500}, EventOrigin::Remote(1, false));
    host.session.Receive({GameEvent::typeFunWheelResult, 40}, EventOrigin::Remote(1, false));
    host.session.Receive({GameEvent::typeObjectPick, 0, 5}, EventOrigin::Remote(1, false));
    host.world->ProcessEvents();

    ASSERT_EQ(host.session.relayed.size(), 1u);
    // 27 is the type of object_pick and 1 the seat it came from, which lets the relay leave out
    // the sender.
    EXPECT_EQ(host.session.calls, std::vector<std::string>{"Relay 27 from 1"});
    // The other client walks the client's player as the host does; the sender
    // hears nothing back.
    second.world->Engine()->SetPlayer(1);
    // Each world has its own objects and the event carries only a number, so this one must be
    // added, as the host's was, before the relayed pick is processed. Number 0 then means the
    // matching object on both machines.
    auto* mirror = new InteractiveObject;
    second.world->AddObject(mirror);
    mirror->OnAddedToWorld();
    second.world->ProcessEvents();
    EXPECT_EQ(second.world->Turn().sent.pickClue, 5);
    EXPECT_EQ(second.world->FakePlayer(1)->walk.motionState, WorldPlayer::kWalking);
    client.world->ProcessEvents();
    // Still at its initial value: an echo would have made the client run its own pick a second
    // time.
    EXPECT_EQ(client.world->Turn().sent.pickClue, kNoClue);
}

TEST_F(NetworkGame, HostAndClientAgreeAfterTheScriptedEvents)
{
    Start(kHuman);
    std::vector<TestMachine*> machines{&host, &client, &second};
    for (TestMachine* m : machines)
        m->world->Engine()->Pause();

    // Both clients and the host report ready; a client's refused event and a
    // rule event of the current player (seat 0, the host's) follow.
    client.world->PostEvent({GameEvent::typeReady}, false);
    second.world->PostEvent({GameEvent::typeReady}, false);
    // It is the turn of seat 0, so the host refuses this result from seat 2. That is why
    // funWheelResult is 0 on all machines at the end, including the one that posted it.
    second.world->PostEvent({GameEvent::typeFunWheelResult, 3}, false);
    host.world->PostEvent({GameEvent::typeReady}, true);
    host.world->ProcessEvents();
    // Posted after all_ready has gone out, so the clients find the two in this order and resume
    // before they replay the spin. The second argument, 7, is the segment.
    host.world->PostEvent({GameEvent::typeChaosWheelResult, 0, 7}, true);
    for (TestMachine* m : {&client, &second})
        m->world->ProcessEvents();
    // The chaos spin's dialogs end.
    for (TestMachine* m : machines)
        m->ui.dialogCurrent = false;

    // Then seat 2 drops and the host leaves.
    host.world->EventQueue().Append({GameEvent::typePlayerDropped, 2}, EventOrigin::Local());
    // The dialogs had to be closed before this pass, as an open one holds the queue and the drop
    // would stay in it.
    host.world->ProcessEvents();
    client.world->ProcessEvents();
    for (TestMachine* m : machines) {
        EXPECT_EQ(m->world->Turn().sent.funWheelResult, 0);
        EXPECT_EQ(m->world->Turn().sent.chaosWheelResult, 7);
        // The spin is the sole UI call, even after the drop. Seat 2 did not have the turn, so no
        // ClearHintFreeze is made as when the current player drops.
        EXPECT_EQ(m->ui.calls, std::vector<std::string>{"StartWheelSpin chaos"});
    }
    for (TestMachine* m : {&host, &client}) {
        EXPECT_EQ(m->world->Engine()->State(), host.world->Engine()->State());
        EXPECT_NE(m->world->Engine()->State(), TurnEngine::statePaused);
        EXPECT_EQ(m->setup.GetPlayerKind(2), kNone);
        EXPECT_EQ(m->ui.chat, std::vector<std::string>{"P2 HAS BEEN DROPPED"});
    }

    host.world->PostEvent({GameEvent::typeHostLeft}, true);
    host.world->ProcessEvents();
    client.world->ProcessEvents();
    for (TestMachine* m : {&host, &client}) {
        EXPECT_TRUE(m->world->IsGameOver());
        // The last line is checked because the notice of the drop is already in the chat before
        // it.
        EXPECT_EQ(m->ui.chat.back(), "HOST HAS LEFT GAME");
        EXPECT_EQ(m->setup.GetGameMode(), GameInstance::modeNone);
    }
}

}  // namespace
