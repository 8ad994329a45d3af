/*
 * Checks the price of each action in a Standard game, the hint it shows and the state it leaves
 * the turn in. StartWith begins a turn in state 2 with the given points and empty call records, so
 * a test can run several turns in a row. An action that checks the budget moves to state 5 when no
 * points are left, while a bad event or setting the trap with the last points goes to 6. The last
 * test runs the same actions on ExploreTurnEngine, where they are free.
 */
#include "Rules/StandardTurnEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rules/ExploreTurnEngine.h"
#include "Support/FakeTurnContext.h"
#include "Support/TurnInProgress.h"

namespace {

using Strings = std::vector<std::string>;

// A Standard game whose current player is a human at seat 1.
class StandardTurnEngineTest : public testing::Test {
protected:
    void StartWith(int8_t points) { turn.BeginWithPoints(points); }

    TurnInProgress<StandardTurnEngine> turn{0};
    // These references point into turn, which therefore has to be declared above them.
    FakeTurnContext& machine = turn.machine;
    FakeTurnBudget& player = turn.player;
    StandardTurnEngine& engine = turn.engine;
};

TEST_F(StandardTurnEngineTest, AnObjectPickShowsItsHintAndCostsAnAction)
{
    StartWith(3);
    engine.ChargeObjectPick(0);
    EXPECT_EQ(machine.display.calls, Strings{"ShowHint 27"});
    EXPECT_EQ(player.calls, Strings{"SetMovePoints 2 shown"});
    EXPECT_EQ(engine.State(), 2);

    // The last point: the budget is spent.
    StartWith(1);
    engine.ChargeObjectPick(2);
    EXPECT_EQ(machine.display.calls, Strings{"ShowHint 29"});
    EXPECT_EQ(player.movePoints, 0);
    EXPECT_EQ(engine.State(), 5);
}

TEST_F(StandardTurnEngineTest, SeedKindsDecideThePrice)
{
    struct Case {
        int32_t kind;
        int8_t points;
        int32_t state;
        Strings hints;
    };
    // Kinds 1, 6 and 7 cost one point, and 3, 5 and 8 are free. Kind 4 takes no points either, but
    // moves to state 6.
    const Case cases[] = {
        {1, 2, 2, {"ShowHint 30"}},
        {3, 3, 2, {"ShowHint 31"}},  // a villain spawn costs nothing
        {4, 3, 6, {"ShowHint 32"}},  // a bad event ends the turn at once
        {5, 3, 2, {}},
        {6, 2, 2, {}},
        {7, 2, 2, {}},
        {8, 3, 2, {}},
    };
    for (const Case& c : cases) {
        // A new turn for each case: without it, the state 6 left by kind 4 and the earlier hints
        // would spill into the next one.
        StartWith(3);
        engine.ChargeObjectPick(c.kind);
        EXPECT_EQ(player.movePoints, c.points) << c.kind;
        EXPECT_EQ(engine.State(), c.state) << c.kind;
        EXPECT_EQ(machine.display.calls, c.hints) << c.kind;
    }
}

TEST_F(StandardTurnEngineTest, TameEventsMakeABadEventNeutral)
{
    StartWith(3);
    engine.GrantTameEvents();
    // The caller filters the kind first and charges the result. Kinds 3 and 4 both become 1, which
    // costs a point, so 3 points become 2 and the turn goes on.
    const int32_t kind = engine.FilterSeedKind(4);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(engine.FilterSeedKind(3), 1);
    EXPECT_EQ(engine.FilterSeedKind(0), 0);
    engine.ChargeObjectPick(kind);
    EXPECT_EQ(player.movePoints, 2);
    EXPECT_EQ(engine.State(), 2);
}

// Each price goes up by one: the pick from 1 to 2 (10 to 8), the manhole from 2 to 3 (8 to 5), the
// area sign from 3 to 4 (5 to 1) and the trap from 3 to 4 (4 to 0).
TEST_F(StandardTurnEngineTest, ThePenaltyRaisesEveryPrice)
{
    StartWith(10);
    engine.ImposePenalty();
    engine.ChargeObjectPick(0);
    EXPECT_EQ(player.movePoints, 8);
    EXPECT_TRUE(engine.PayPassage(true));
    EXPECT_EQ(player.movePoints, 5);
    EXPECT_TRUE(engine.PayPassage(false));
    EXPECT_EQ(player.movePoints, 1);
    player.movePoints = 4;
    engine.PayTrap();
    EXPECT_EQ(player.movePoints, 0);
}

TEST_F(StandardTurnEngineTest, SuspectQuestionsSpendTheBudget)
{
    StartWith(2);
    engine.ChargeSuspect();
    EXPECT_EQ(player.movePoints, 1);
    EXPECT_EQ(engine.State(), 2);

    engine.ChargeSuspect();
    EXPECT_EQ(player.movePoints, 0);
    EXPECT_EQ(engine.State(), 5);
    EXPECT_EQ(player.calls, (Strings{"SetMovePoints 1 shown", "SetMovePoints 0 shown"}));

    // Paid without a check, and not shown.
    StartWith(0);
    // The Pay calls may take the points below zero: 0 - 1 = -1 for the suspect, then -1 - 2 = -3
    // for the manhole, with the state still 2.
    engine.PaySuspect();
    engine.PayManhole();
    EXPECT_EQ(player.calls, (Strings{"SetMovePoints -1 hidden", "SetMovePoints -3 hidden"}));
    EXPECT_EQ(engine.State(), 2);
}

TEST_F(StandardTurnEngineTest, PassagesAreRefusedWhenTooDear)
{
    StartWith(2);
    // An area sign costs 3. A refused passage makes no SetMovePoints call, so the 2 points are
    // still there for the manhole, which costs exactly that.
    EXPECT_FALSE(engine.PayPassage(false));
    EXPECT_TRUE(player.calls.empty());
    EXPECT_TRUE(engine.PayPassage(true));
    EXPECT_EQ(player.movePoints, 0);

    // A free area change pays the next sign only; a manhole does not use it.
    StartWith(0);
    engine.GrantFreeAreaChange();
    EXPECT_FALSE(engine.PayPassage(true));
    EXPECT_TRUE(engine.PayPassage(false));
    // The free passage still sets the points, unchanged at 0, and uses up the grant: the sign
    // costs 3 again and is refused.
    EXPECT_EQ(player.calls, Strings{"SetMovePoints 0 shown"});
    EXPECT_EQ(engine.AreaSignCost(), 3);
    EXPECT_FALSE(engine.PayPassage(false));
}

TEST_F(StandardTurnEngineTest, SettingTheTrapWithTheLastPointsEndsTheTurn)
{
    StartWith(4);
    EXPECT_TRUE(engine.CanAffordTrap());
    engine.PayTrap();
    EXPECT_EQ(player.movePoints, 1);
    EXPECT_EQ(engine.State(), 2);

    // The trap costs 3, so these points just suffice, and spending them ends the turn with state 6
    // rather than the 5 of a budget check. With 4 points one is left and the turn goes on.
    StartWith(3);
    EXPECT_TRUE(engine.CanAffordTrap());
    engine.PayTrap();
    EXPECT_EQ(player.movePoints, 0);
    EXPECT_EQ(engine.State(), 6);

    StartWith(2);
    EXPECT_FALSE(engine.CanAffordTrap());
}

TEST_F(StandardTurnEngineTest, TrapComponentsAndRedHerrings)
{
    StartWith(3);
    engine.ChargeRedHerring();
    engine.ChargeTrapComponent();
    EXPECT_EQ(machine.display.calls, (Strings{"ShowHint 33", "ShowHint 28"}));
    EXPECT_EQ(player.movePoints, 1);

    engine.GrantFreeTrapComponent();
    engine.ChargeTrapComponent();
    EXPECT_EQ(player.movePoints, 1);

    // A red herring costs without a budget check; a component checks.
    engine.ChargeRedHerring();
    EXPECT_EQ(player.movePoints, 0);
    EXPECT_EQ(engine.State(), 2);
    // Takes back the free component granted above. The next one costs its point again, so 0
    // becomes -1 and its check moves to state 5.
    engine.ResetTurnModifiers();
    engine.ChargeTrapComponent();
    EXPECT_EQ(player.movePoints, -1);
    EXPECT_EQ(engine.State(), 5);
}

// The small bonus adds 2, the large one adds 3 and the small penalty takes 2. Results stop at the
// ends of int8_t: 126 + 3 gives 127 and -127 - 2 gives -128, where a plain cast would wrap 129
// round to -127.
TEST_F(StandardTurnEngineTest, BonusesAndPenaltiesStayWithinASignedByte)
{
    StartWith(3);
    engine.AddSmallBonus();
    engine.AddLargeBonus();
    engine.TakeSmallPenalty();
    EXPECT_EQ(player.calls, (Strings{"SetMovePoints 5 shown", "SetMovePoints 8 shown", "SetMovePoints 6 shown"}));

    StartWith(126);
    engine.AddLargeBonus();
    EXPECT_EQ(player.movePoints, 127);
    StartWith(-127);
    engine.TakeSmallPenalty();
    EXPECT_EQ(player.movePoints, -128);
}

TEST(ExploreTurnEngineTest, NothingCostsAndTheTurnNeverEnds)
{
    FakeTurnContext machine;
    // Set before the engine is built and started. This test makes its own context instead of using
    // the fixture, which holds a Standard engine.
    machine.setup.SetVariant(1);
    FakeTurnBudget& player = machine.AddPlayer(0);
    ExploreTurnEngine engine(machine);
    engine.Start();
    engine.SetState(2);
    engine.ChargeObjectPick(4);
    EXPECT_EQ(engine.State(), 2);
    engine.ChargeSuspect();
    engine.PayTrap();
    engine.CheckBudget();
    engine.TakeSmallPenalty();
    engine.ImposePenalty();
    engine.GrantTameEvents();
    EXPECT_TRUE(engine.PayPassage(true));
    EXPECT_TRUE(engine.CanAffordTrap());
    // GrantTameEvents has no effect here: kind 4 stays 4, though the Standard engine would make it
    // 1.
    EXPECT_EQ(engine.FilterSeedKind(4), 4);
    engine.ChargeTrapComponent();
    engine.ChargeRedHerring();
    EXPECT_TRUE(player.calls.empty());
    EXPECT_EQ(engine.State(), 2);
    // Hints are still shown although nothing is charged. The first three calls come from before
    // the first pick, and HideMovePoints 1 is among them.
    EXPECT_EQ(machine.display.calls, (Strings{"SelectPortrait 0", "SetSnackCount 0", "HideMovePoints 1", "ShowHint 32",
                                              "ShowHint 28", "ShowHint 33"}));
}

}  // namespace
