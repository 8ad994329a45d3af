#include <gtest/gtest.h>

#include <vector>

#include "AI/SmartBrain.h"
#include "Base/GameCounts.h"
#include "Support/ThinkTable.h"
#include "World/RufkinObject.h"

namespace {

class SmartBrainTest : public ::testing::Test {
protected:
    RufkinObject m_object;
    RufkinObject m_rare;
};

constexpr int32_t kWaiting = TurnEngine::stateWaiting;
constexpr int32_t kSpent = TurnEngine::stateBudgetSpent;

// Three clues of suspect 2, a snack and a complete trap.
void ThreeCluesAndTrap(BrainFixture& fixture)
{
    fixture.player.clues[2] = 3;
    fixture.player.snacks = 1;
    fixture.player.completeTrap = true;
}

TEST_F(SmartBrainTest, ThinkPointsTable)
{
    RufkinObject* object = &m_object;
    RufkinObject* rare = &m_rare;
    // clang-format off: one case a row
    RunThinkTable<SmartBrain>(0, {
        {"snack hotspot", [](BrainFixture& f, SmartBrain&) { f.player.snackHotspot = true; }, 12,
         "Tavo is clicking suspect spawned snack.(SMART)", true, kWaiting},
        {"clue hotspot", [](BrainFixture& f, SmartBrain&) { f.player.clueHotspot = true; }, 13,
         "Tavo clicking suspect spawned clue.(SMART)", true, kWaiting},
        {"dropped rare piece, area sign paid",
         [](BrainFixture& f, SmartBrain&) {
             f.player.droppedRareArea = 5;
             f.player.snackHotspot = true;
             f.SetPoints(0);
             f.engine->GrantFreeAreaChange();
         },
         3, "Found Path to an area for lookForRarePiece", false, kSpent},
        {"dropped rare piece, no area sign",
         [object](BrainFixture& f, SmartBrain&) {
             f.player.droppedRareArea = 5;
             f.player.nearest = object;
             f.SetPoints(2);
         },
         11, "Tavo clicked closest hostspot.", true, kWaiting},
        {"dropped rare piece, nothing seeded", [](BrainFixture& f, SmartBrain&) {
             f.player.droppedRareArea = 5;
             f.SetPoints(2);
         },
         0, "", false, kSpent},
        {"rare piece here", [rare](BrainFixture& f, SmartBrain&) { f.player.rarePiece = rare; }, 14,
         "Tavo picking up rare trap component (SMART).", true, kWaiting},
        {"rare piece refused: on to a suspect's area",
         [rare](BrainFixture& f, SmartBrain&) {
             f.player.rarePiece = rare;
             f.player.pickAccepted = false;
         },
         1, "Tavo is moving to area with suspect (SMART).", true, kWaiting},
        {"common piece here", [rare](BrainFixture& f, SmartBrain&) { f.player.neededPiece = rare; }, 15,
         "Tavo picking up common trap component (SMART).", true, kWaiting},
        {"three clues, no snacks, no suspect here",
         [](BrainFixture& f, SmartBrain&) {
             f.player.clues[2] = 3;
             f.player.culprit = 4;
         },
         1, "*** 4 is Villian, 2 is Suspect", true, kWaiting},
        {"three clues, no snacks, suspect here",
         [](BrainFixture& f, SmartBrain&) {
             f.player.clues[2] = 3;
             f.player.suspectHere = true;
         },
         18, "Tavo is asking suspect for snack (SMART).", true, kWaiting},
        {"three clues, complete trap elsewhere",
         [](BrainFixture& f, SmartBrain&) {
             ThreeCluesAndTrap(f);
         },
         6, "Tavo is moving to trap area (SMART).", true, kWaiting},
        {"three clues, complete trap here",
         [](BrainFixture& f, SmartBrain&) {
             ThreeCluesAndTrap(f);
             f.player.inTrapArea = true;
         },
         9, "Tavo is setting trap (SMART).", false, kWaiting},
        {"three clues, trap here, budget short, seeds",
         [](BrainFixture& f, SmartBrain&) {
             ThreeCluesAndTrap(f);
             f.player.inTrapArea = true;
             f.player.seeds = true;
             f.SetPoints(2);
         },
         11, "Tavo is clicking hotspot (SMART).", true, kWaiting},
        {"three clues, trap here, budget short, no seeds",
         [](BrainFixture& f, SmartBrain&) {
             ThreeCluesAndTrap(f);
             f.player.inTrapArea = true;
             f.SetPoints(2);
         },
         0, "Tavo is applying snacks(SMART).", false, kSpent},
        {"three clues, trap incomplete, a piece elsewhere",
         [](BrainFixture& f, SmartBrain&) {
             f.player.clues[2] = 3;
             f.player.snacks = 1;
             f.player.pieceElsewhere = true;
         },
         2, "Tavo is moving to area with trap component(SMART).", true, kWaiting},
        // Looking would find nothing and think again at once, for ever.
        {"three clues, trap incomplete, no piece elsewhere: on to a suspect",
         [](BrainFixture& f, SmartBrain&) {
             f.player.clues[2] = 3;
             f.player.snacks = 1;
         },
         1, "Tavo is moving to area with suspect (SMART).", true, kWaiting},
        {"believed culprit, snacks for the trap",
         [](BrainFixture& f, SmartBrain&) {
             f.player.beliefs[3] = 0;
             f.player.clues[3] = 1;
             f.player.snacks = 3;
         },
         2, "Tavo is moving to an area with trap component (SMART).", true, kWaiting},
        {"believed culprit without a clue",
         [](BrainFixture& f, SmartBrain&) {
             f.player.beliefs[3] = 0;
             f.player.snacks = 3;
         },
         1, "Tavo knows who villian is.", true, kWaiting},
        {"suspect here is an innocent of kind 1",
         [](BrainFixture& f, SmartBrain&) {
             f.player.suspectHere = true;
             f.player.areaSuspect = 1;
             f.player.beliefs[1] = 1;
         },
         1, "Tavo is moving to area wih suspect (SMART).", true, kWaiting},
        {"suspect here is believed the culprit",
         [](BrainFixture& f, SmartBrain&) {
             f.player.suspectHere = true;
             f.player.areaSuspect = 4;
             f.player.beliefs[4] = 0;
         },
         1, "Tavo is moving to area wih suspect (SMART).", true, kWaiting},
        {"the suspect asked last is the innocent, the one here unknown: ask it",
         [](BrainFixture& f, SmartBrain&) {
             f.player.suspectHere = true;
             f.player.areaSuspect = 2;
             f.player.askedSuspect = 1;
             f.player.beliefs[1] = 1;
         },
         18, "Tavo is asking suspect for a snack (SMART).", true, kWaiting},
        {"suspect here, snacks enough",
         [](BrainFixture& f, SmartBrain&) {
             f.player.suspectHere = true;
             f.player.clues[0] = 2;
             f.player.snacks = 3;
         },
         17, "Tavo is asking suspect for clue (SMART).", true, kWaiting},
        {"suspect here, snacks short",
         [](BrainFixture& f, SmartBrain&) {
             f.player.suspectHere = true;
             f.player.clues[0] = 2;
             f.player.snacks = 2;
         },
         18, "Tavo is asking suspect for a snack (SMART).", true, kWaiting},
        {"no area sign, seeds here", [](BrainFixture& f, SmartBrain&) {
             f.player.seeds = true;
             f.SetPoints(2);
         },
         11, "Tavo is picking closest hotspot (SMART).", true, kWaiting},
        {"no area sign, nothing here", [](BrainFixture& f, SmartBrain&) { f.SetPoints(2); }, 0,
         "Tavo is applying snacks(SMART).", false, kSpent},
        {"nothing left", [](BrainFixture& f, SmartBrain&) { f.SetPoints(0); }, 0, "", false, kSpent},
        {"nothing left, yet a free area change",
         [](BrainFixture& f, SmartBrain&) {
             f.SetPoints(0);
             f.engine->GrantFreeAreaChange();
         },
         1, "Tavo is moving to area with suspect (SMART).", true, kSpent},
        {"not waiting for an action",
         [](BrainFixture& f, SmartBrain&) {
             f.player.snackHotspot = true;
             f.engine->SetState(TurnEngine::stateTurnEnd);
         },
         0, "", false, TurnEngine::stateTurnEnd},
    });
    // clang-format on
}

TEST_F(SmartBrainTest, ThinkTimeTable)
{
    RufkinObject* piece = &m_rare;
    // clang-format off: one case a row
    RunThinkTable<SmartBrain>(2, {
        {"snack hotspot", [](BrainFixture& f, SmartBrain&) { f.player.snackHotspot = true; }, 12,
         "Tavo is picking suspect spawned snack (SMART).", true, kWaiting},
        {"common piece waits for the rare one", [piece](BrainFixture& f, SmartBrain&) { f.player.neededPiece = piece; }, 1,
         "Tavo is moving to area with suspect (SMART).", true, kWaiting},
        {"common piece with the rare one",
         [piece](BrainFixture& f, SmartBrain&) {
             f.player.neededPiece = piece;
             f.player.rarePieceHeld = true;
         },
         15, "Tavo is picking common component (SMART).", true, kWaiting},
        {"trap here, time short, seeds",
         [](BrainFixture& f, SmartBrain&) {
             ThreeCluesAndTrap(f);
             f.player.inTrapArea = true;
             f.player.seeds = true;
             f.SetTime(20000);
         },
         11, "Tavo is picking picking closest hotspot (SMART).", true, kWaiting},
        {"three clues, trap incomplete, a piece elsewhere",
         [](BrainFixture& f, SmartBrain&) {
             f.player.clues[2] = 3;
             f.player.snacks = 1;
             f.player.pieceElsewhere = true;
         },
         2, "Tavo is moving to area with component (SMART).", true, kWaiting},
        {"no area sign, seeds", [](BrainFixture& f, SmartBrain&) {
             f.player.seeds = true;
             f.SetTime(20000);
         },
         11, "Tavo is clicking hotspot (SMART).", true, kWaiting},
        {"no area sign, nothing here", [](BrainFixture& f, SmartBrain&) { f.SetTime(20000); }, 0,
         "Tavo is applying snacks (SMART).", false, kSpent},
    });
    // clang-format on
}

TEST_F(SmartBrainTest, ADroppedRarePieceIsRoutedToAndForgotten)
{
    BrainFixture fixture;
    SmartBrain brain;
    brain.SetBrainPlayer(&fixture.player);
    brain.SetEngine(fixture.engine.get());
    fixture.player.droppedRareArea = 7;
    brain.ThinkPoints();
    EXPECT_EQ(fixture.player.goalArea, 7);
    ASSERT_EQ(fixture.player.route.GetCount(), 1);
    EXPECT_EQ(fixture.player.route.At(0), 8);
    EXPECT_EQ(fixture.player.droppedRareArea, kNoArea);

    // A piece lying here is only forgotten; the think goes on.
    fixture.player.goals.clear();
    fixture.player.droppedRareArea = 0;
    brain.ThinkPoints();
    EXPECT_EQ(fixture.player.goals, std::vector<int32_t>{1});
    EXPECT_EQ(fixture.player.droppedRareArea, kNoArea);
}

TEST_F(SmartBrainTest, ChaosTargetNamesOnlyOccupiedSeatsWithOneTenDrawEach)
{
    BrainFixture fixture;
    SmartBrain brain;
    brain.SetBrainPlayer(&fixture.player);
    fixture.player.seats = {true, false, true, false};
    fixture.player.snacks = 4;
    fixture.player.random.SetState(12345);
    SharedRandom hand;
    hand.SetState(12345);
    int32_t named = 0;
    for (int32_t i = 0; i < 200; ++i) {
        const int32_t target = brain.ChaosTarget();
        hand.DrawTen();
        EXPECT_TRUE(target == 2 || target == kNoPlayer) << target;
        named += target == 2 ? 1 : 0;
        EXPECT_EQ(fixture.player.random.State(), hand.State());
    }
    EXPECT_GT(named, 0);

    // Without the snack policy nobody is named, but the draw is made.
    fixture.player.snacks = 3;
    EXPECT_EQ(brain.ChaosTarget(), kNoPlayer);
    hand.DrawTen();
    EXPECT_EQ(fixture.player.random.State(), hand.State());
}

TEST_F(SmartBrainTest, SpendsSnackOnChaosDrawsEvenWithoutThePolicy)
{
    BrainFixture fixture;
    SmartBrain brain;
    brain.SetBrainPlayer(&fixture.player);
    const uint32_t low = BrainFixture::StateForPercents({{0, 20}});
    fixture.player.random.SetState(low);
    EXPECT_FALSE(brain.SpendsSnackOnChaos());
    EXPECT_NE(fixture.player.random.State(), low);
    fixture.player.random.SetState(low);
    fixture.player.snacks = 4;
    EXPECT_TRUE(brain.SpendsSnackOnChaos());
    EXPECT_TRUE(brain.WantsFunWheel());
}

}  // namespace
