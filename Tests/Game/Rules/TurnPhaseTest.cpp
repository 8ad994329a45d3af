/*
 * Steps the turn phases frame by frame with fake players and fake services, and checks the order
 * of the states, the calls made and the log around turn changes. The fixture builds one machine
 * with a human and a computer; a test steers it to a phase, changes a budget, a flag or the seat,
 * and runs further frames. The world records its area operations as strings, which the tests
 * compare. A hand-over begins when the budget is marked as spent, and the frames after that do the
 * work, so whatever it should find must be set in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/LogCapture.h"
#include "Support/TestMachine.h"

namespace {

constexpr int32_t kHuman = GameInstance::kindHuman;
constexpr int32_t kComputer = GameInstance::kindSmartComputer;
// The number that the wave name of the turn start voice begins with. The tests read it with
// std::stoi, which stops at the first character that is no digit and throws on a name that does
// not begin with a number.
constexpr int32_t kVoiceTurnStart = 107;

// Counts matches that do not overlap, wherever they stand in the text. The line must not be empty,
// as the search moves on by its length. Callers include the line's end, so that a longer line with
// the same beginning is not counted.
int32_t Count(const std::string& text, const std::string& line)
{
    int32_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++count;
    return count;
}

// Compares whole entries, so "ChangeArea 3" does not match "ChangeArea 30".
bool Contains(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// A human at seat 0 in area 3 and a computer at seat 1 in area 5, in a
// game of that variant on one machine; no help hints, and dialogs that the
// player answers "no" at once.
class TurnPhases : public ::testing::Test {
protected:
    // The variant is a parameter so that a derived fixture can run the same set-up in another kind
    // of game, as ExplorePhases does.
    explicit TurnPhases(int32_t variant = GameInstance::variantStandard)
    {
        m.settings.helpHints = false;
        m.ui.answerAtOnce = true;
        m.SetSeats(kHuman, kComputer);
        m.StartEngine(variant);
        // Area 3 is the first one to be loaded. With the other player in area 5, a hand-over
        // between the two has to change the area unless a test moves one of them.
        m.world->SetNextArea(3);
        m.world->Seeding().MovePlayer(1, 5);
        // Taken once the seats are set. These are borrowed pointers: nothing here deletes them,
        // and a test must not use them after replacing the world.
        human = m.world->FakePlayer(0);
        computer = m.world->FakePlayer(1);
    }

    // Needs the engine that the constructor started, as the result is dereferenced without a
    // check.
    TurnEngine& Engine() { return *m.world->Engine(); }
    int32_t State() { return Engine().State(); }

    // One frame of the phases; the queue's sounds end as soon as they start
    // (the fake sound plays nothing). A visible computer player runs the queue in its own update, as the
    // player class does.
    void Frame()
    {
        m.world->RunTurnPhase();
        // Read after the phase has run, because that phase may have handed the turn to another
        // seat. A human's queue is not run here, which is why later tests can still find a queued
        // arrival in it.
        const WorldPlayer* player = m.world->CurrentPlayer();
        if (player && player->HasBrain() && m.world->IsActionQueueBusy())
            m.world->RunActionQueue();
    }

    // Frames until the state is reached (at most 20).
    void RunTo(int32_t state)
    {
        // The state is tested before each frame, so no frame runs when it is already reached, and
        // the loop stops at the first arrival. A state entered and left within one frame is
        // missed.
        for (int32_t i = 0; i < 20 && State() != state; ++i)
            Frame();
        // A failed ASSERT leaves this helper only; the test that called it is marked as failed but
        // goes on.
        ASSERT_EQ(State(), state);
    }

    // The turn is at its end, by way of the spent budget.
    void EndTurn()
    {
        // Stops short of the hand-over: no frame runs after the state is set. Callers use that gap
        // to grant an extra turn, set a pending area or make the next load fail.
        RunTo(TurnEngine::stateWaiting);
        Engine().SetState(TurnEngine::stateBudgetSpent);
    }

    TestMachine m;
    FakeWorldPlayer* human = nullptr;
    FakeWorldPlayer* computer = nullptr;
};

TEST_F(TurnPhases, AStandardGameOfTwoSeatsHandsOverThreeTimes)
{
    LogCapture log;
    // The first entry is the state the engine starts in, before any frame. Later ones are added
    // when they differ from the last, so a phase that lasts several frames appears once.
    std::vector<int32_t> states{State()};
    std::vector<int32_t> players{0};
    for (int32_t turn = 0; turn < 3; ++turn) {
        for (int32_t frame = 0; frame < 12; ++frame) {
            Frame();
            if (State() != states.back())
                states.push_back(State());
            if (m.world->CurrentPlayerIndex() != players.back())
                players.push_back(m.world->CurrentPlayerIndex());
        }
        // Twelve frames have to be enough to get from a spent budget back to waiting; otherwise
        // the state set next would cut another phase short.
        ASSERT_EQ(State(), TurnEngine::stateWaiting);
        Engine().SetState(TurnEngine::stateBudgetSpent);
        // Added by hand, because the next frame already leaves this state and the comparison after
        // it would never see it.
        states.push_back(TurnEngine::stateBudgetSpent);
    }
    // These frames carry out the third hand-over. Seats are no longer recorded here, so the list
    // of players ends at 0 and the current seat is checked on its own to be 1.
    for (int32_t frame = 0; frame < 12; ++frame) {
        Frame();
        if (State() != states.back())
            states.push_back(State());
    }

    // After the first wait the same round repeats three times: spent budget 5, turn end 6, turn
    // start 0, fun wheel offer 1, waiting 2. The first turn goes from 3 straight to 2 without a
    // turn start, so the voice and the villain line are expected three times and not four.
    EXPECT_EQ(states, (std::vector<int32_t>{3, 2, 5, 6, 0, 1, 2, 5, 6, 0, 1, 2, 5, 6, 0, 1, 2}));
    EXPECT_EQ(players, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(m.world->CurrentPlayerIndex(), 1);
    const std::string text = log.Text();
    EXPECT_EQ(Count(text, "Truly ending turn\n"), 3);
    EXPECT_EQ(Count(text, "CHECKING FOR VILLIAN\n"), 3);
    // The spent turns belong to seats 0, 1 and 0. A human without snacks is not asked, as
    // ChaosPaths shows, which leaves the computer's one turn.
    EXPECT_EQ(Count(text, "ASKING PLAYER TO ASSIGN WHEEL OF CHAOS\n"), 1);
    EXPECT_EQ(std::count_if(m.sound.transients.begin(), m.sound.transients.end(),
                            [](const std::string& wave) { return std::stoi(wave) == kVoiceTurnStart; }),
              3);
    // The first load is two calls without a loading screen. Each of the three hand-overs adds
    // five, with the loading screen naming the seat that comes next: 2 + 3 * 5 = 17 entries.
    EXPECT_EQ(m.world->calls,
              (std::vector<std::string>{"ChangeArea 3", "SetUpArea", "UnloadArea", "SetLoadScreen 1", "ChangeArea 5",
                                        "ClearLoadScreen", "SetUpArea", "UnloadArea", "SetLoadScreen 0", "ChangeArea 3",
                                        "ClearLoadScreen", "SetUpArea", "UnloadArea", "SetLoadScreen 1", "ChangeArea 5",
                                        "ClearLoadScreen", "SetUpArea"}));
    EXPECT_FALSE(Contains(m.ui.calls, "ShowWheelQuestion 1")) << "no snacks, no fun wheel offer";
    // One roll for each turn start: the three hand-overs reach seats 1, 0 and 1.
    EXPECT_EQ(std::count(human->calls.begin(), human->calls.end(), "RollPhantom"), 1);
    EXPECT_EQ(std::count(computer->calls.begin(), computer->calls.end(), "RollPhantom"), 2);
}

TEST_F(TurnPhases, WithoutSnacksTheClockStartsInTheOfferFrame)
{
    RunTo(TurnEngine::stateWaiting);
    Engine().SetState(TurnEngine::stateFunWheelOffer);
    // Drops the calls of the first turn, so that the comparison below covers the one offer frame.
    human->calls.clear();
    Frame();
    EXPECT_EQ(State(), TurnEngine::stateWaiting);
    EXPECT_EQ(human->calls, std::vector<std::string>{"StartTurnClock"});
}

TEST_F(TurnPhases, TheFunWheelOfferWaitsForItsDialog)
{
    // With the answer held back, the dialog stays in front until the test takes it away, and the
    // phase must not move on before that.
    m.ui.answerAtOnce = false;
    human->budget.snacks = 2;
    RunTo(TurnEngine::stateWaiting);
    Engine().SetState(TurnEngine::stateFunWheelOffer);
    Frame();
    EXPECT_TRUE(Contains(m.ui.calls, "ShowWheelQuestion 1"));
    Frame();
    EXPECT_EQ(State(), TurnEngine::stateFunWheelOffer);
    m.ui.dialogCurrent = false;
    Frame();
    EXPECT_EQ(State(), TurnEngine::stateWaiting);
    EXPECT_EQ(human->calls.back(), "StartTurnClock");

    computer->budget.snacks = 1;
    // The seat is switched directly, without a hand-over. A computer player gets its hook called
    // in place of the dialog, so a single frame is enough to reach waiting.
    Engine().SetPlayer(1);
    Engine().SetState(TurnEngine::stateFunWheelOffer);
    Frame();
    EXPECT_EQ(std::count(computer->calls.begin(), computer->calls.end(), "FunWheelHook"), 1);
    EXPECT_EQ(State(), TurnEngine::stateWaiting);
}

TEST_F(TurnPhases, TheFirstWaitShowsTheTurnHintToAHuman)
{
    m.settings.helpHints = true;
    RunTo(TurnEngine::stateWaiting);
    // The first call gives false and the second true, with exactly one topic shown between them.
    EXPECT_FALSE(m.world->TurnStartHint());
    EXPECT_EQ(m.ui.calls, std::vector<std::string>{"ShowHelpTopic 4715"});
    EXPECT_TRUE(m.world->TurnStartHint());
    Engine().SetPlayer(1);
    // Forgets the topic shown to the human, so that the true below comes from the seat and not
    // from the topic having been seen.
    m.ui.topicsShown.clear();
    EXPECT_TRUE(m.world->TurnStartHint()) << "never for a computer player";
}

TEST_F(TurnPhases, ALostTurnShowsItsDialogOnce)
{
    RunTo(TurnEngine::stateWaiting);
    Engine().SetState(TurnEngine::stateTurnStart);
    human->budget.lostTurn = true;
    Frame();
    // The test sets this mark itself between the two frames; the second frame must then not open
    // the dialog again, though the turn is still lost and the state unchanged.
    m.ui.lostTurnShown = true;
    Frame();
    EXPECT_EQ(std::count(m.ui.calls.begin(), m.ui.calls.end(), "ShowLostTurn"), 1);
    EXPECT_EQ(State(), TurnEngine::stateTurnStart);
}

TEST_F(TurnPhases, AReachedSuspectAsksWhenNoDialogIsInFront)
{
    RunTo(TurnEngine::stateWaiting);
    m.world->SetCurrentArea(3);
    m.world->SetSuspectReached(true);
    m.ui.dialogCurrent = true;
    Frame();
    EXPECT_TRUE(m.world->Turn().suspectReached) << "the question waits for the hint in front";
    m.ui.dialogCurrent = false;
    Frame();
    EXPECT_FALSE(m.world->Turn().suspectReached);
    // The question names the seat and the suspect that the seeding placed in area 3, hence the
    // current area set above.
    EXPECT_EQ(m.ui.calls.back(), "ShowAskSuspect 0 " + std::to_string(m.world->Seeding().AreaSuspect(3)));
    EXPECT_EQ(human->turn.goalState, WorldPlayer::kGoalNone);

    Engine().SetPlayer(1);
    const int8_t points = computer->MovePoints();
    m.world->SetSuspectReached(true);
    Frame();
    EXPECT_FALSE(m.world->Turn().suspectReached);
    EXPECT_LT(computer->MovePoints(), points) << "a computer player pays at once";
}

// Chaos at the start of a turn and when the budget is spent, by player and
// machine.
TEST_F(TurnPhases, ChaosPaths)
{
    // One row is one phase run once. The own seat counts in network games alone, and spends is the
    // answer the fake brain gives when it may pay a snack to avoid the spin.
    struct Case {
        const char* name;
        int32_t seat;
        bool network;
        int32_t ownSeat;
        int32_t snacks;
        bool spends;
        int32_t state;
    };
    const Case cases[] = {
        {"human on its machine", 0, false, 0, 0, false, TurnEngine::stateTurnStart},
        {"human elsewhere", 0, true, 1, 0, false, TurnEngine::stateTurnStart},
        {"computer spends a snack", 1, true, 0, 1, true, TurnEngine::stateTurnStart},
        {"computer spins", 1, false, 0, 1, false, TurnEngine::stateTurnStart},
        {"computer assigns", 1, false, 0, 0, false, TurnEngine::stateBudgetSpent},
        {"human with snacks assigns", 0, false, 0, 1, false, TurnEngine::stateBudgetSpent},
        {"human without snacks", 0, false, 0, 0, false, TurnEngine::stateBudgetSpent},
    };
    for (const Case& c : cases) {
        // Each case has its own machine in place of the fixture's, so no dialog, event or flag of
        // one case reaches the next.
        TestMachine t;
        t.settings.helpHints = false;
        // The network role comes before the seats, because it helps decide which of them get a
        // brain when they are made.
        if (c.network)
            t.MakeNetworkGame(true, c.ownSeat);
        t.SetSeats(kHuman, kComputer);
        t.StartEngine(c.network ? GameInstance::variantMultiStandard : GameInstance::variantStandard);
        t.world->Engine()->SetPlayer(c.seat);
        t.world->Engine()->SetState(c.state);
        FakeWorldPlayer* player = t.world->FakePlayer(c.seat);
        player->budget.snacks = c.snacks;
        player->turn.chaosSpinPending = true;
        player->turn.fakeBrain.spendsSnack = c.spends;

        LogCapture log;
        t.world->RunTurnPhase();
        const std::string text = log.Text();
        SCOPED_TRACE(c.name);
        if (c.state == TurnEngine::stateTurnStart) {
            // The pending spin is cleared for every player at the turn start, also on a machine
            // that leaves the spin to another one.
            EXPECT_FALSE(player->turn.chaosSpinPending);
            if (c.seat == 0) {
                EXPECT_EQ(Contains(t.ui.calls, "ShowWheelQuestion 0"), !c.network);
                EXPECT_EQ(Count(text, "DO NOTHING\n"), c.network ? 1 : 0);
                EXPECT_EQ(t.world->Engine()->State(), TurnEngine::stateTurnStart) << "waits for the dialog";
                continue;
            }
            EXPECT_EQ(t.world->Engine()->State(), TurnEngine::stateFunWheelOffer);
            EXPECT_EQ(Count(text, "CHECKING FOR VILLIAN\n"), c.network ? 0 : 1);
            if (c.spends) {
                EXPECT_EQ(player->Snacks(), 0);
                EXPECT_EQ(t.ui.bar.calls.back(), "ShowHint 34");
                ASSERT_EQ(t.session.sent.size(), 1u);
                EXPECT_EQ(t.session.sent[0].type, GameEvent::typeChaosWheelResult);
                EXPECT_EQ(t.session.sent[0].a, 1);
            } else {
                EXPECT_EQ(player->turn.goalState, 8);
            }
            continue;
        }
        // A human with snacks is the one case that stays in the spent state, held there by
        // question 5. The others reach the turn end in this same frame, the computer after
        // assigning its spin.
        const bool asks = c.seat == 0 && c.snacks > 0;
        EXPECT_EQ(Contains(t.ui.calls, "ShowWheelQuestion 5"), asks);
        EXPECT_EQ(Contains(player->calls, "AssignChaosSpin"), c.seat == 1);
        EXPECT_EQ(t.world->Engine()->State(), asks ? TurnEngine::stateBudgetSpent : TurnEngine::stateTurnEnd);
    }
}

TEST_F(TurnPhases, AHumansChaosQuestionGoesOnOnceItIsAnswered)
{
    m.ui.answerAtOnce = false;
    RunTo(TurnEngine::stateWaiting);
    Engine().SetState(TurnEngine::stateTurnStart);
    human->turn.chaosSpinPending = true;
    Frame();
    // A second frame with the question still in front shows that the phase really waits.
    Frame();
    EXPECT_EQ(State(), TurnEngine::stateTurnStart);
    m.ui.dialogCurrent = false;
    // Opened after the waiting frames, so the exact comparison shows that going on from the answer
    // logs the villain line once and nothing else.
    LogCapture log;
    RunTo(TurnEngine::stateFunWheelOffer);
    EXPECT_EQ(log.Text(), "CHECKING FOR VILLIAN\n");
}

// The chaos wheel's "end turn" answers a human's question at its turn start:
// the next player's turn starts with its voice all the same.
TEST_F(TurnPhases, ATurnEndedAtItsStartLeavesTheNextItsStartVoice)
{
    m.ui.answerAtOnce = false;
    RunTo(TurnEngine::stateWaiting);
    Engine().SetState(TurnEngine::stateTurnStart);
    human->turn.chaosSpinPending = true;
    Frame();
    m.ui.dialogCurrent = false;
    // Ends the turn from outside while its start phase is still open. What that phase noted about
    // its voice must not last into the computer's turn, or that turn would start silently.
    Engine().SetState(TurnEngine::stateTurnEnd);
    // The human's voice plays out first.
    Frame();
    m.sound.transients.clear();
    RunTo(TurnEngine::stateWaiting);
    EXPECT_EQ(m.world->CurrentPlayerIndex(), 1);
    EXPECT_EQ(std::count_if(m.sound.transients.begin(), m.sound.transients.end(),
                            [](const std::string& wave) { return std::stoi(wave) == kVoiceTurnStart; }),
              1);
}

// A walk to a point cut short by the turn's end does not end a walk of a
// later turn by a jump to that point.
TEST_F(TurnPhases, ATurnsEndDropsTheWalkToAPointItCutShort)
{
    // The human's extra turn first, then its hand-over to the computer.
    for (const bool extraTurn : {true, false}) {
        SCOPED_TRACE(extraTurn ? "extra turn" : "next seat");
        RunTo(TurnEngine::stateWaiting);
        ASSERT_EQ(m.world->CurrentPlayerIndex(), 0);
        human->SetPointPending(true);
        EndTurn();
        if (extraTurn)
            Engine().GrantExtraTurn();
        RunTo(TurnEngine::stateTurnStart);
        EXPECT_FALSE(human->IsPointPending());
    }
}

TEST_F(TurnPhases, AnExtraTurnLoadsThePendingDestination)
{
    EndTurn();
    Engine().GrantExtraTurn();
    m.world->SetPendingArea(6);
    human->walk.cameByManhole = true;
    m.world->calls.clear();
    RunTo(TurnEngine::stateTurnStart);
    EXPECT_EQ(m.world->CurrentPlayerIndex(), 0);
    // An extra turn goes to the pending area 6 without a loading screen, unlike a hand-over to
    // another seat.
    EXPECT_EQ(m.world->calls, (std::vector<std::string>{"UnloadArea", "ChangeArea 6", "SetUpArea"}));
    EXPECT_EQ(m.world->Turn().pendingArea, kNoArea);
    EXPECT_EQ(m.world->CurrentArea(), 6);
    EXPECT_EQ(m.world->Seeding().GetPlayerArea(0), 6);
    EXPECT_TRUE(Contains(human->budget.calls, "SetMovePoints 3 shown"));
    EXPECT_FALSE(human->walk.cameByManhole);
    EXPECT_FALSE(m.world->ActionQueue().empty()) << "the arrival is queued";
}

TEST_F(TurnPhases, TheNextPlayerInTheSameAreaLoadsNothing)
{
    auto* villain = new FakeWorldVillain;
    m.world->AddVillain(villain, villain);
    // Both players are now in area 3, so the hand-over finds the next player's area already
    // loaded.
    m.world->Seeding().MovePlayer(1, 3);
    EndTurn();
    human->SetPosition(40, 50, 0);
    m.world->calls.clear();
    RunTo(TurnEngine::stateTurnStart);
    EXPECT_EQ(m.world->CurrentPlayerIndex(), 1);
    EXPECT_FALSE(Contains(m.world->calls, "UnloadArea"));
    EXPECT_FALSE(Contains(m.world->calls, "ChangeArea 3"));
    EXPECT_EQ(human->GetLastX(), 40);
    EXPECT_EQ(human->GetLastY(), 50);
    EXPECT_EQ(human->GetLastArea(), 3);
    EXPECT_EQ(human->GetOwner(), m.world.get()) << "it stays in the world";
    // The player who leaves gets its 3 points back at the hand-over, marked hidden, where an extra
    // turn has them shown.
    EXPECT_TRUE(Contains(human->budget.calls, "SetMovePoints 3 hidden"));
    EXPECT_EQ(computer->GetLastArea(), 3);
    // As an area's set-up would, the hand-over ends what the villain played.
    EXPECT_TRUE(Contains(villain->calls, "Hide"));
}

TEST_F(TurnPhases, AManholeTripWithTheBudgetSpentMovesThePlayerAtTheEndOfItsTurn)
{
    // The next player is in the area the human leaves, so that area stays loaded and the human
    // alone has to be taken out of it.
    m.world->Seeding().MovePlayer(1, 3);
    EndTurn();
    m.world->SetPendingArea(5);
    human->walk.cameByManhole = true;
    human->SetLastLocation(40, 50, 3);
    RunTo(TurnEngine::stateTurnStart);
    EXPECT_EQ(human->GetOwner(), nullptr) << "taken out of the area it left";
    EXPECT_EQ(human->GetLastX(), -1) << "its place there is no place in the next area";
    EXPECT_EQ(m.world->Seeding().GetPlayerArea(0), 5);
    EXPECT_EQ(m.world->Turn().pendingArea, kNoArea);
    EXPECT_TRUE(human->walk.cameByManhole) << "the arrival waits for its own turn";

    // Now the computer's turn ends and play returns to the human, whose area 5 is loaded. Its
    // manhole mark, kept until here, is used up and the arrival is queued.
    EndTurn();
    m.world->calls.clear();
    RunTo(TurnEngine::stateTurnStart);
    EXPECT_EQ(m.world->CurrentPlayerIndex(), 0);
    EXPECT_EQ(m.world->calls, (std::vector<std::string>{"UnloadArea", "SetLoadScreen 0", "ChangeArea 5",
                                                        "ClearLoadScreen", "SetUpArea"}));
    EXPECT_FALSE(human->walk.cameByManhole);
    EXPECT_FALSE(m.world->ActionQueue().empty());
}

// What the machine deciding for a turn sent (a manhole's destination among
// it) and the pick it left pending are gone when the next turn starts,
// whether another seat's or an extra one: a later turn would read them.
TEST_F(TurnPhases, EveryTurnStartsWithoutWhatTheLastOneWasSent)
{
    for (const bool extraTurn : {false, true}) {
        SCOPED_TRACE(extraTurn ? "extra turn" : "next seat");
        EndTurn();
        if (extraTurn)
            Engine().GrantExtraTurn();
        // Set after the turn is spent, with values unlike the empty ones expected below, so the
        // frames of the turn change are what must clear them.
        m.world->SetManholeArea(2);
        m.world->SetPickClue(4);
        m.world->SetForceBudgetSpent(true);
        m.world->SetChaosWheelResult(9);
        m.world->SetPickKind(0);
        RunTo(TurnEngine::stateTurnStart);
        const WorldTurnNews& sent = m.world->Turn().sent;
        EXPECT_EQ(sent.manholeArea, kNoArea);
        EXPECT_EQ(sent.pickClue, kNoClue);
        EXPECT_FALSE(sent.forceBudgetSpent);
        EXPECT_EQ(sent.chaosWheelResult, 0);
        EXPECT_FALSE(m.world->PickPending());
    }
}

TEST_F(TurnPhases, AFailedLoadStopsTheHandOver)
{
    EndTurn();
    m.world->changeAreaResult = false;
    // The first frame goes from the spent budget to the turn end; the second tries the load and
    // fails. The seat must not change before the load has succeeded.
    Frame();
    Frame();
    EXPECT_EQ(State(), TurnEngine::stateTurnEnd);
    EXPECT_EQ(m.world->CurrentPlayerIndex(), 0);
    EXPECT_EQ(m.world->calls.back(), "ClearLoadScreen") << "the loading screen never stays";
}

TEST_F(TurnPhases, ThePhaseFlagsStartClearInEveryGame)
{
    // Three flags are raised, and the same three are checked after the reset.
    m.world->SetPhaseFlags(
        {.startVoicePlayed = true, .funWheelOfferShown = true, .chaosDialogShown = true, .chaosAssignShown = false});
    m.world->ResetForLoad();
    EXPECT_FALSE(m.world->PhaseFlags().startVoicePlayed);
    EXPECT_FALSE(m.world->PhaseFlags().funWheelOfferShown);
    EXPECT_FALSE(m.world->PhaseFlags().chaosDialogShown);
}

class ExplorePhases : public TurnPhases {
protected:
    ExplorePhases() : TurnPhases(GameInstance::variantExplore) {}
};

TEST_F(ExplorePhases, WithNoNextSeatTheSamePlayerGoesOn)
{
    RunTo(TurnEngine::stateWaiting);
    Engine().SetState(TurnEngine::stateTurnEnd);
    LogCapture log;
    Frame();
    EXPECT_EQ(log.Text(), "Truly ending turn\n");
    EXPECT_EQ(m.world->CurrentPlayerIndex(), 0);
    // One frame leads from the turn end back to waiting. There is no turn start phase in between,
    // which the log confirms by having no villain line, and the clock is set again.
    EXPECT_EQ(State(), TurnEngine::stateWaiting);
    EXPECT_TRUE(Contains(human->budget.calls, "SetTimeLeft 60000"));
}

}  // namespace
