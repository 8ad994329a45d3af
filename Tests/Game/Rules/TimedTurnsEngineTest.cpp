/*
 * Checks a turn that is paid for in milliseconds: what charges take from the player's time, how
 * the clock runs it down frame by frame, and which machine ends the turn or posts the time in a
 * network game. The tests start a turn with a chosen time, drive the engine with charges or ticks,
 * then read the player's timeLeft, the engine's state and the calls the fakes recorded. The clock
 * counts in state 2, and state 5 follows when the time runs out. A charge may leave the time below
 * zero; the next counted tick then ends the turn.
 */
#include "Rules/TimedTurnsEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Rules/MultiTimedTurnEngine.h"
#include "Support/FakeTurnContext.h"
#include "Support/TurnInProgress.h"

namespace {

using Strings = std::vector<std::string>;

// Keeps only the time posts, in the order sent, so that other calls on the machine, such as
// ClearPick, do not disturb a comparison.
Strings Posts(const FakeTurnContext& machine)
{
    Strings posts;
    for (const std::string& call : machine.calls) {
        if (call.starts_with("PostPlayerTime"))
            posts.push_back(call);
    }
    return posts;
}

using TimedTurn = TurnInProgress<TimedTurnsEngine>;
using MultiTimedTurn = TurnInProgress<MultiTimedTurnEngine>;

TEST(TimedTurnsEngineTest, ChargesTakeMilliseconds)
{
    TimedTurn turn(2);
    TimedTurnsEngine& engine = turn.BeginWithTime(60000);
    engine.ChargeObjectPick(0);    // 10 s
    engine.ChargeRedHerring();     // 10 s
    engine.ChargeTrapComponent();  // 10 s
    EXPECT_EQ(turn.player.timeLeft, 30000);
    // The hints come in the order of the charges: 27 for the pick, 33 for the red herring, 28 for
    // the trap component.
    EXPECT_EQ(turn.machine.display.calls, (Strings{"ShowHint 27", "ShowHint 33", "ShowHint 28"}));
    EXPECT_FALSE(engine.CanAffordTrap());  // 30 s are not more than 30 s
    // Unlike CanAffordTrap, a passage accepts exactly enough: 30000 - 30000 leaves 0. The refused
    // passage after it takes nothing, so the time stays at 0.
    EXPECT_TRUE(engine.PayPassage(false));
    EXPECT_EQ(turn.player.timeLeft, 0);
    EXPECT_FALSE(engine.PayPassage(true));
    EXPECT_EQ(turn.player.timeLeft, 0);

    // With the chaos penalty a pick costs 20 s; no check follows a charge.
    engine.ImposePenalty();
    // A pick is charged without asking whether the time covers it, so 0 - 20000 goes below zero
    // and the state stays 2.
    engine.ChargeObjectPick(1);
    EXPECT_EQ(turn.player.timeLeft, -20000);
    EXPECT_EQ(engine.State(), 2);
    engine.CheckBudget();  // a human's turn ends by the clock only
    EXPECT_EQ(engine.State(), 2);

    // Kind 4 ends the turn at once, whereas kinds 0 and 1 above left the state alone.
    engine.ChargeObjectPick(4);
    EXPECT_EQ(engine.State(), 6);

    // A free area change pays the next sign only.
    TimedTurn free(2);
    TimedTurnsEngine& freeEngine = free.BeginWithTime(40000);
    freeEngine.GrantFreeAreaChange();
    EXPECT_TRUE(freeEngine.PayPassage(false));
    EXPECT_EQ(free.player.timeLeft, 40000);
    EXPECT_TRUE(freeEngine.PayPassage(false));
    EXPECT_EQ(free.player.timeLeft, 10000);
}

TEST(TimedTurnsEngineTest, SuspectQuestions)
{
    TimedTurn human(2);
    TimedTurnsEngine& engine = human.BeginWithTime(15000);
    human.machine.pickPending = true;
    engine.StopClock();
    engine.ChargeSuspect();
    EXPECT_EQ(human.player.timeLeft, 5000);
    // The 5000 ms left cannot pay another question of 10000, so the turn ends here without waiting
    // for the clock, and the pending pick is dropped.
    EXPECT_EQ(engine.State(), 5);
    EXPECT_EQ(human.machine.calls, Strings{"ClearPick"});

    // A remainder below zero is compared unsigned and left to the clock.
    engine.SetState(2);
    // 5000 - 10000 is -5000, which read as unsigned 32 bits is 4294962296, far more than a
    // question costs. The charge therefore sees enough time and leaves state 2.
    engine.ChargeSuspect();
    EXPECT_EQ(human.player.timeLeft, -5000);
    EXPECT_EQ(engine.State(), 2);
    engine.Tick(16);  // the tick skipped since the clock stopped
    EXPECT_EQ(engine.State(), 2);
    engine.Tick(16);
    EXPECT_EQ(engine.State(), 5);
    EXPECT_EQ(human.player.timeLeft, 0);

    TimedTurn computer(2, GameInstance::kindSmartComputer);
    TimedTurnsEngine& brain = computer.BeginWithTime(25000);
    // 25000 falls to 15000, which still covers a question, then to 5000, which does not. No pick
    // is pending here, and the machine gets no call.
    brain.ChargeSuspect();
    EXPECT_EQ(computer.player.timeLeft, 15000);
    EXPECT_EQ(brain.State(), 2);
    brain.ChargeSuspect();
    EXPECT_EQ(computer.player.timeLeft, 5000);
    EXPECT_EQ(brain.State(), 5);
    EXPECT_TRUE(computer.machine.calls.empty());
}

TEST(TimedTurnsEngineTest, TimeSumsStayWithin32Bits)
{
    TimedTurn turn(2);
    TimedTurnsEngine& engine = turn.BeginWithTime(INT32_MAX - 5);
    // Only 5 ms of room are left, so the sum stops at INT32_MAX instead of wrapping to a negative
    // time.
    engine.AddLargeBonus();
    EXPECT_EQ(turn.player.timeLeft, INT32_MAX);
    turn.player.timeLeft = INT32_MIN + 5;
    // The same holds at the lower end: the penalty and the question after it both stop at
    // INT32_MIN, where wrapping would give the player a huge positive time.
    engine.TakeSmallPenalty();
    EXPECT_EQ(turn.player.timeLeft, INT32_MIN);
    engine.ChargeSuspect();
    EXPECT_EQ(turn.player.timeLeft, INT32_MIN);
    engine.Tick(16);
    EXPECT_EQ(turn.player.timeLeft, 0);
    EXPECT_EQ(engine.State(), 5);

    turn.player.timeLeft = 1000;
    engine.SetState(2);
    // A negative frame adds time: 1000 + 2147483647 does not fit in 32 bits and is held at
    // INT32_MAX.
    engine.Tick(-INT32_MAX);  // no frame is that long backwards; it must not overflow either
    EXPECT_EQ(turn.player.timeLeft, INT32_MAX);
}

TEST(TimedTurnsEngineTest, TheClockCountsDownEachShownSecond)
{
    TimedTurn turn(2);
    TimedTurnsEngine& engine = turn.BeginWithTime(60000);
    for (int frame = 0; frame < 1000 && engine.State() == 2; ++frame)
        engine.Tick(16);
    // Time read before each frame's charge: 60000, 59984, ..., 44016.
    EXPECT_EQ(turn.player.timeLeft, 44000);
    const Strings& shown = turn.machine.display.calls;
    ASSERT_EQ(shown.size(), 1u + 17u);  // the clock, then seconds 60 down to 44
    EXPECT_EQ(shown[0], "ShowTurnClock");
    EXPECT_EQ(shown[1], "ShowClockFrame 0");  // 60 s is beyond the clock's 60 frames
    // The frame is 59 minus the whole seconds left, held at 0 or above: second 60 would give -1
    // and shows 0, 59 gives 0, 58 gives 1 and 44 gives 15.
    EXPECT_EQ(shown[2], "ShowClockFrame 0");
    EXPECT_EQ(shown[3], "ShowClockFrame 1");
    EXPECT_EQ(shown[17], "ShowClockFrame 15");
    EXPECT_TRUE(Posts(turn.machine).empty());  // no peers
}

TEST(TimedTurnsEngineTest, AFrameLongerThanTheTimeLeftEndsTheTurn)
{
    TimedTurn turn(2);
    TimedTurnsEngine& engine = turn.BeginWithTime(10);
    // 10 - 16 would leave -6; the time is set to 0 instead.
    engine.Tick(16);
    EXPECT_EQ(turn.player.timeLeft, 0);
    EXPECT_EQ(engine.State(), 5);

    // Only in state 2.
    turn.player.timeLeft = 10;
    engine.Tick(16);
    EXPECT_EQ(turn.player.timeLeft, 10);
}

TEST(TimedTurnsEngineTest, AStoppedClockSkipsOneTick)
{
    TimedTurn turn(2);
    TimedTurnsEngine& engine = turn.BeginWithTime(5000);
    engine.StopClock();
    engine.Tick(16);
    EXPECT_EQ(turn.player.timeLeft, 5000);
    // Starting the clock does not cancel the skip: the first tick afterwards is still free, and
    // only the second takes 16 from 5000.
    engine.StartClock();
    engine.Tick(16);
    EXPECT_EQ(turn.player.timeLeft, 5000);
    engine.Tick(16);
    EXPECT_EQ(turn.player.timeLeft, 4984);
}

TEST(TimedTurnsEngineTest, ClockFramesStayWithinTheAnimation)
{
    struct Case {
        int32_t frames;
        int32_t timeLeft;
        Strings shown;
    };
    // 30500 ms are 30 whole seconds, so 59 - 30 picks frame 29. 90 seconds would give -31 and is
    // raised to 0, while 400 ms are 0 seconds and show the last frame. An animation without frames
    // gets no frame call at all.
    const Case cases[] = {
        {60, 30500, {"ShowTurnClock", "ShowClockFrame 29"}},
        {60, 90000, {"ShowTurnClock", "ShowClockFrame 0"}},  // a fun wheel bonus
        {60, 400, {"ShowTurnClock", "ShowClockFrame 59"}},
        {0, 30500, {"ShowTurnClock"}},
    };
    for (const Case& c : cases) {
        TimedTurn turn(2);
        turn.machine.display.clockFrames = c.frames;
        turn.BeginWithTime(c.timeLeft).Tick(16);
        EXPECT_EQ(turn.machine.display.calls, c.shown) << c.frames << " frames, " << c.timeLeft << " ms";
    }
}

TEST(TimedTurnsEngineTest, TheDecidingMachinePostsTheTimeEachSecond)
{
    struct Case {
        const char* name;
        bool host;
        int32_t ownSeat;
        int32_t kind;
        bool posts;
    };
    // The last case differs from the first only in the machine's own seat, and the third from the
    // second only in who plays the seat; either change stops the posts.
    const Case cases[] = {
        {"own seat", false, 1, GameInstance::kindHuman, true},
        {"host for a computer", true, 0, GameInstance::kindSmartComputer, true},
        {"host for a client's seat", true, 0, GameInstance::kindHuman, false},
        {"client for another seat", false, 0, GameInstance::kindHuman, false},
    };
    for (const Case& c : cases) {
        MultiTimedTurn turn(4, c.kind);
        turn.machine.MakeNetworkGame(c.host, c.ownSeat);
        MultiTimedTurnEngine& engine = turn.BeginWithTime(60000);
        for (int frame = 0; frame < 200; ++frame)
            engine.Tick(16);
        const Strings posts = Posts(turn.machine);
        if (!c.posts) {
            EXPECT_TRUE(posts.empty()) << c.name;
            continue;
        }
        // A post goes out on the first frame read in a new second, hence the odd values: 63 frames
        // of 16 ms lead from 60000 to 58992, and 126 to 57984. The 200th frame reads 56816, still
        // in second 56, so there are five posts.
        EXPECT_EQ(posts, (Strings{"PostPlayerTime 60000", "PostPlayerTime 59984", "PostPlayerTime 58992",
                                  "PostPlayerTime 57984", "PostPlayerTime 56992"}))
            << c.name;
    }
}

TEST(TimedTurnsEngineTest, AClientWaitsForTheOwnerToEndTheTurn)
{
    MultiTimedTurn turn(4);
    turn.machine.MakeNetworkGame(false, 0);
    MultiTimedTurnEngine& engine = turn.BeginWithTime(10);
    // 16 ms exceed the 10 left, yet the client neither ends the turn nor changes the time while
    // the end has not been announced.
    engine.Tick(16);
    EXPECT_EQ(engine.State(), 2);
    EXPECT_EQ(turn.player.timeLeft, 10);

    engine.SetTurnEndAnnounced(true);
    turn.machine.pickPending = true;
    // The announcement alone is not enough: a pending pick holds the end back, and the first tick
    // without one ends the turn.
    engine.Tick(16);
    EXPECT_EQ(engine.State(), 2);

    turn.machine.pickPending = false;
    engine.Tick(16);
    EXPECT_EQ(engine.State(), 5);
    EXPECT_EQ(turn.player.timeLeft, 0);

    // The host ends a client's turn by its own clock.
    MultiTimedTurn host(4);
    host.machine.MakeNetworkGame(true, 0);
    host.BeginWithTime(10).Tick(16);
    EXPECT_EQ(host.engine.State(), 5);
}

}  // namespace
