/*
 * Drives the turn engines through creation, the choice of seat and the turn states. Seats are 0 to
 * 3 and 4 means no player; a new engine has player 4 and state 10 until Start picks a seat and
 * sets state 3. Step makes one transition per call, SetState stores a request, sometimes as
 * another state, and HandOverIfEnded passes an ended turn to the next seat. The hand-over has to
 * come before Step, which moves state 6 on to 0. In Explore one seat plays throughout, and its
 * turn comes back to waiting instead of passing on.
 */
#include "Rules/TurnEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "Rules/ExploreTurnEngine.h"
#include "Rules/MultiStandardTurnEngine.h"
#include "Rules/MultiTimedTurnEngine.h"
#include "Rules/StandardTurnEngine.h"
#include "Rules/TimedTurnsEngine.h"
#include "Support/FakeTurnContext.h"

namespace {

using Strings = std::vector<std::string>;

TEST(TurnEngineTest, CreateGivesTheEngineOfEachVariant)
{
    FakeTurnContext machine;
    // The engine is dereferenced so that typeid gives the class of the object and not TurnEngine;
    // the temporary pointer keeps it alive until the comparison is done.
    EXPECT_EQ(typeid(*TurnEngine::Create(0, machine)), typeid(StandardTurnEngine));
    EXPECT_EQ(typeid(*TurnEngine::Create(1, machine)), typeid(ExploreTurnEngine));
    EXPECT_EQ(typeid(*TurnEngine::Create(2, machine)), typeid(TimedTurnsEngine));
    EXPECT_EQ(typeid(*TurnEngine::Create(3, machine)), typeid(MultiStandardTurnEngine));
    EXPECT_EQ(typeid(*TurnEngine::Create(4, machine)), typeid(MultiTimedTurnEngine));
    // An unknown variant gives null and not some default engine, so a caller has to check before
    // using the result.
    for (const int32_t variant : {-1, 5, 99})
        EXPECT_EQ(TurnEngine::Create(variant, machine), nullptr) << variant;

    const std::unique_ptr<TurnEngine> engine = TurnEngine::Create(0, machine);
    EXPECT_EQ(engine->CurrentPlayer(), 4);
    EXPECT_EQ(engine->State(), 10);
}

TEST(TurnEngineTest, StartPicksTheFirstSeatOfItsKind)
{
    FakeTurnContext machine;
    machine.AddPlayer(1, GameInstance::kindEasyComputer);
    machine.AddPlayer(2, GameInstance::kindHuman);
    struct Case {
        int32_t variant;
        int32_t seat;
        Strings shown;
    };
    // Variants 0 and 2 take the first taken seat, 1, although a computer plays it; Explore passes
    // over it to the human at 2. Move points are shown in variant 0, hidden in Explore and not
    // mentioned in the timed game.
    const Case cases[] = {
        {0, 1, {"SelectPortrait 1", "SetSnackCount 0", "SetMovePoints 3", "SetMovePoints 3"}},
        {1, 2, {"SelectPortrait 2", "SetSnackCount 0", "HideMovePoints 1"}},  // the human
        {2, 1, {"SelectPortrait 1", "SetSnackCount 0"}},
    };
    for (const Case& c : cases) {
        // The setup must name the same variant as the engine, because the setup's variant decides
        // whether move points are shown.
        machine.setup.SetVariant(c.variant);
        // The cases share one machine, so the calls of the case before must go first.
        machine.display.calls.clear();
        const std::unique_ptr<TurnEngine> engine = TurnEngine::Create(c.variant, machine);
        engine->Start();
        EXPECT_EQ(engine->CurrentPlayer(), c.seat) << c.variant;
        EXPECT_EQ(engine->State(), 3) << c.variant;
        EXPECT_EQ(machine.display.calls, c.shown) << c.variant;
    }

    // Explore without a human seat: the first seat with a player explores,
    // rather than nobody for ever.
    FakeTurnContext computers;
    computers.AddPlayer(1, GameInstance::kindEasyComputer);
    computers.AddPlayer(3, GameInstance::kindSmartComputer);
    computers.setup.SetVariant(1);
    const std::unique_ptr<TurnEngine> explore = TurnEngine::Create(1, computers);
    explore->Start();
    EXPECT_EQ(explore->CurrentPlayer(), 1);
    EXPECT_EQ(explore->State(), 3);
}

// After the setup record is reset every seat is empty: nothing may search
// for ever, index a seat or show a portrait.
TEST(TurnEngineTest, EmptySeatsGiveNoPlayerAndShowNoPortrait)
{
    for (int32_t variant = 0; variant <= 4; ++variant) {
        FakeTurnContext machine;
        machine.setup.SetVariant(variant);
        const std::unique_ptr<TurnEngine> engine = TurnEngine::Create(variant, machine);
        engine->Start();
        EXPECT_EQ(engine->CurrentPlayer(), 4) << variant;
        EXPECT_EQ(engine->NextPlayer(), 4) << variant;
        // State 6 is where a turn passes on. With no seat to pass to the player must stay 4, and
        // the charges and the bonus that follow have to cope with a current player one past the
        // last seat.
        engine->SetState(6);
        engine->HandOverIfEnded();
        engine->ChargeObjectPick(0);
        engine->ChargeSuspect();
        engine->PayTrap();
        engine->AddLargeBonus();
        engine->CheckBudget();
        engine->LoseNextTurn();
        engine->SetState(2);
        engine->Tick(16);
        EXPECT_EQ(engine->CurrentPlayer(), 4) << variant;
        for (const std::string& call : machine.display.calls)
            EXPECT_EQ(call.find("SelectPortrait"), std::string::npos) << variant << ": " << call;
    }
}

TEST(TurnEngineTest, SetPlayerShowsTheSeat)
{
    FakeTurnContext machine;
    FakeTurnBudget& player = machine.AddPlayer(2);
    player.snacks = 4;
    player.movePoints = 2;
    machine.AddPlayer(3);
    for (const int32_t variant : {0, 2, 3}) {
        machine.setup.SetVariant(variant);
        // The class is the same for all three variants, so the missing move points in variant 2
        // come from the setup and not from the engine's type.
        StandardTurnEngine engine(machine);
        machine.display.calls.clear();
        // SetPlayer returns the seat it replaces: 4 from the new engine, then 2, then 1.
        EXPECT_EQ(engine.SetPlayer(2), 4);
        EXPECT_EQ(engine.SetPlayer(1), 2);  // a seat without a player: the portrait only
        EXPECT_EQ(engine.SetPlayer(4), 1);  // no portrait for "no player"
        EXPECT_EQ(engine.CurrentPlayer(), 4);
        const Strings points = variant == 2 ? Strings{} : Strings{"SetMovePoints 2"};
        Strings expected = {"SelectPortrait 2", "SetSnackCount 4"};
        expected.insert(expected.end(), points.begin(), points.end());
        expected.push_back("SelectPortrait 1");
        EXPECT_EQ(machine.display.calls, expected) << variant;
    }
}

TEST(TurnEngineTest, NextPlayerTakesTheTakenSeatsInTurn)
{
    FakeTurnContext machine;
    machine.AddPlayer(0);
    machine.AddPlayer(2, GameInstance::kindMediumComputer);
    for (const int32_t variant : {0, 2, 3, 4}) {
        const std::unique_ptr<TurnEngine> engine = TurnEngine::Create(variant, machine);
        engine->Start();
        // Seats 0 and 2 are taken. From 0 the search skips the empty 1 and gives 2; from 2 it
        // skips 3 and wraps round to 0. With an extra turn the current seat follows itself.
        EXPECT_EQ(engine->NextPlayer(), 2) << variant;
        engine->SetPlayer(2);
        EXPECT_EQ(engine->NextPlayer(), 0) << variant;
        engine->GrantExtraTurn();
        EXPECT_EQ(engine->NextPlayer(), 2) << variant;

        // The turn ends, passes, and the next turn starts without the extra turn.
        engine->SetState(6);
        // This must run while the state is still 6: the Step below moves it to 0, and the
        // hand-over acts on an ended turn only. The extra turn keeps seat 2 here and is used up
        // once the new turn starts.
        engine->HandOverIfEnded();
        EXPECT_EQ(engine->CurrentPlayer(), 2) << variant;
        engine->Step();
        EXPECT_EQ(engine->State(), 0) << variant;
        EXPECT_EQ(engine->NextPlayer(), 0) << variant;
        engine->SetState(2);
        // State 2 is not an ended turn, so seat 2 keeps it although NextPlayer already names seat
        // 0.
        engine->HandOverIfEnded();
        EXPECT_EQ(engine->CurrentPlayer(), 2) << variant;
    }

    FakeTurnContext alone;
    alone.AddPlayer(3);
    StandardTurnEngine engine(alone);
    engine.Start();
    // With a single taken seat the search comes round to where it began and gives that seat again.
    EXPECT_EQ(engine.NextPlayer(), 3);

    ExploreTurnEngine explore(machine);
    explore.Start();
    explore.SetState(6);
    // Explore has no next player, as the 4 below shows, so the hand-over must leave the explorer
    // in place and not store that 4.
    explore.HandOverIfEnded();
    EXPECT_EQ(explore.CurrentPlayer(), 0);
    EXPECT_EQ(explore.NextPlayer(), 4);
}

TEST(TurnEngineTest, LoseNextTurnMarksThePlayerAndEndsTheTurn)
{
    FakeTurnContext machine;
    FakeTurnBudget& player = machine.AddPlayer(1);
    StandardTurnEngine engine(machine);
    engine.Start();
    engine.SetState(2);
    // The turn goes straight to 6, without passing through 5, and the mark is set on the player
    // and not in the engine.
    engine.LoseNextTurn();
    EXPECT_TRUE(player.lostTurn);
    EXPECT_EQ(engine.State(), 6);
}

// One frame's transition from every state, by engine and world.
TEST(TurnEngineTest, StepMovesTheTurnStates)
{
    struct World {
        bool dialog;
        bool chase;
    };
    constexpr World kQuiet{false, false};
    constexpr World kDialog{true, false};
    constexpr World kChase{false, true};
    constexpr World kBoth{true, true};
    struct Case {
        int32_t variant;
        int32_t state;
        World world;
        int32_t next;
    };
    std::vector<Case> cases;
    // The seat-order engines alike; the network ones in any state but 8.
    for (const int32_t variant : {0, 2, 3, 4}) {
        // State 2 waits, gives way to 8 when a dialog is current and gets control back once it is
        // gone; 4 holds while a chase runs. An ended turn runs 5, 6, 0, 1, 2 over successive
        // steps, and 9 and 10 stay put. State 7 has no row because SetState stores it as 3.
        const std::vector<Case> standard = {
            {variant, 0, kQuiet, 1}, {variant, 1, kQuiet, 2}, {variant, 2, kQuiet, 2},   {variant, 2, kDialog, 8},
            {variant, 3, kQuiet, 2}, {variant, 4, kChase, 4}, {variant, 4, kQuiet, 6},   {variant, 5, kQuiet, 6},
            {variant, 6, kQuiet, 0}, {variant, 9, kQuiet, 9}, {variant, 10, kQuiet, 10}, {variant, 8, kDialog, 8},
            {variant, 8, kQuiet, 2},
        };
        cases.insert(cases.end(), standard.begin(), standard.end());
    }
    // Explore stays in 8 only while a dialog and a chase are on together; a dialog alone lets it
    // return to 2. States 0 and 1 stand still here, whereas the other engines pass through them to
    // begin a turn.
    const std::vector<Case> explore = {
        {1, 0, kQuiet, 0},
        {1, 1, kQuiet, 1},
        {1, 2, kQuiet, 2},
        {1, 2, kDialog, 8},
        {1, 3, kQuiet, 2},
        // A requested 5 (a computer explorer's end of turn) is stored as 6,
        // which comes back to waiting: 5 alone would stand for ever.
        {1, 4, kChase, 4},
        {1, 4, kQuiet, 2},
        {1, 5, kQuiet, 2},
        {1, 6, kQuiet, 2},
        {1, 8, kDialog, 2},
        {1, 8, kBoth, 8},
        {1, 8, kChase, 2},
        {1, 9, kQuiet, 9},
        {1, 10, kQuiet, 10},
    };
    cases.insert(cases.end(), explore.begin(), explore.end());

    for (const Case& c : cases) {
        FakeTurnContext machine;
        machine.dialogCurrent = c.world.dialog;
        machine.chaseRunning = c.world.chase;
        const std::unique_ptr<TurnEngine> engine = TurnEngine::Create(c.variant, machine);
        // The row's state is a request: for 5 in Explore the step below starts from 6. Each row
        // has its own machine and engine, so nothing carries over from the row before.
        engine->SetState(c.state);
        engine->Step();
        EXPECT_EQ(engine->State(), c.next) << "variant " << c.variant << " state " << c.state << " dialog "
                                           << c.world.dialog << " chase " << c.world.chase;
    }
}

TEST(TurnEngineTest, SetStateStoresARequestForSevenAsThree)
{
    for (int32_t variant = 0; variant <= 4; ++variant) {
        FakeTurnContext machine;
        const std::unique_ptr<TurnEngine> engine = TurnEngine::Create(variant, machine);
        EXPECT_EQ(engine->SetState(7), 3) << variant;
        // SetState returns the state it stored, so the caller learns of a substitute at once.
        // Explore alone replaces 5, by 6; all variants replace 7.
        const int32_t spent = variant == GameInstance::variantExplore ? 6 : 5;
        EXPECT_EQ(engine->SetState(5), spent) << variant;
        EXPECT_EQ(engine->State(), spent) << variant;
    }
}

}  // namespace
