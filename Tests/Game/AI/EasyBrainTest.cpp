/*
 * Checks the decisions of EasyBrain: what it does with its points or time, whom it accuses and who
 * gets a chaos spin. The two think tables prepare a fresh situation in each row and expect one
 * goal number, a log text and an engine state. Chance is controlled by choosing a generator state
 * whose next percent draws fall into given ranges, so the order and number of draws are part of
 * what is tested. The remaining tests set the brain's counters by hand and compare the generator's
 * state to prove that a decision drew nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AI/EasyBrain.h"
#include "Base/GameCounts.h"
#include "Support/ThinkTable.h"
#include "World/RufkinObject.h"

namespace {

constexpr int32_t kWaiting = TurnEngine::stateWaiting;
constexpr int32_t kSpent = TurnEngine::stateBudgetSpent;

// The two objects stand for pieces and hotspots in the rows. They live as long as one test, so a
// change made by one row is still there for the rows that follow in the same table.
class EasyBrainTest : public ::testing::Test {
protected:
    // The generator's next percent draws fall in these ranges.
    static void Percents(BrainFixture& fixture, std::initializer_list<std::pair<int32_t, int32_t>> ranges)
    {
        // One range for each draw, in order: {{20, 99}, {0, 19}} asks for a state whose first
        // percent is at least 20 and whose second is below 20.
        fixture.player.random.SetState(BrainFixture::StateForPercents(ranges));
    }

    RufkinObject m_object;
    RufkinObject m_rare;
};

TEST_F(EasyBrainTest, ThinkPointsTable)
{
    // Local pointers let the row lambdas capture an object by value, without capturing the fixture
    // itself.
    RufkinObject* object = &m_object;
    RufkinObject* rare = &m_rare;
    const auto trapWithSnacks = [](BrainFixture& f) {
        // Four snacks are enough for setting the trap; rows that set only completeTrap cover the
        // trap that still lacks them.
        f.player.completeTrap = true;
        f.player.snacks = 4;
    };
    // clang-format off: one case a row
    RunThinkTable<EasyBrain>(0, {
        {"snack hotspot", [](BrainFixture& f, EasyBrain&) { f.player.snackHotspot = true; }, 12,
         "Tavo clicked Suspect seeded snack.", true, kWaiting},
        {"trap set in the trap area",
         [trapWithSnacks](BrainFixture& f, EasyBrain&) {
             trapWithSnacks(f);
             f.player.inTrapArea = true;
             // Three clues settle the accusation without a draw, so this row needs no prepared
             // generator state.
             f.player.clues[1] = 3;
         },
         9, "Tavo is setting trap.", true, kWaiting},
        {"trap area elsewhere",
         [trapWithSnacks](BrainFixture& f, EasyBrain&) { trapWithSnacks(f); }, 6,
         "Tavo is moving to trap area.", true, kWaiting},
        {"trap elsewhere, nobody to accuse at the last look: not back before more is known",
         [trapWithSnacks](BrainFixture& f, EasyBrain& brain) {
             trapWithSnacks(f);
             f.player.suspectHere = true;
             EasyBrain::Counters counters;
             // Remembers that the last look found nobody to accuse. Without it the same trap and
             // snacks send the brain to the trap area, goal 6, as in the row above.
             counters.noSuspect = 1;
             brain.SetCounters(counters);
         },
         18, "Tavo is asking suspect for snack.", false, kWaiting},
        {"nobody to accuse, the one asked last believed guilty: the suspect here is asked",
         [trapWithSnacks](BrainFixture& f, EasyBrain& brain) {
             trapWithSnacks(f);
             f.player.suspectHere = true;
             f.player.areaSuspect = 2;
             // The suspect asked last (1) is not the one in this area (2), so the belief about 1
             // must not keep the brain from asking 2.
             f.player.askedSuspect = 1;
             f.player.beliefs[1] = 0;
             EasyBrain::Counters counters;
             counters.noSuspect = 1;
             brain.SetCounters(counters);
         },
         18, "Tavo is asking suspect for snack.", false, kWaiting},
        {"nobody to accuse, every snack held: no snack asked for, a clue instead",
         [](BrainFixture& f, EasyBrain& brain) {
             f.player.completeTrap = true;
             f.player.suspectHere = true;
             // Six is the most a player can hold, so another snack would be wasted. The draws then
             // pass over the red herring, pick the suspect and pick the clue.
             f.player.snacks = 6;
             EasyBrain::Counters counters;
             counters.noSuspect = 1;
             brain.SetCounters(counters);
             Percents(f, {{20, 99}, {0, 19}, {0, 79}});
         },
         17, "Tavo is asking suspect for a clue.", true, kWaiting},
        {"trap here, nobody to accuse: the suspect here for a snack",
         [trapWithSnacks](BrainFixture& f, EasyBrain&) {
             trapWithSnacks(f);
             // In the trap area, but with no clues there is nobody to set the trap for, so the
             // goal is 18 instead of 9.
             f.player.inTrapArea = true;
             f.player.suspectHere = true;
         },
         18, "Tavo is asking suspect for snack.", false, kWaiting},
        {"trap here, budget short of the trap, seeds",
         [trapWithSnacks](BrainFixture& f, EasyBrain&) {
             trapWithSnacks(f);
             f.player.inTrapArea = true;
             f.player.seeds = true;
             // Two points do not pay for the trap but do pay for a hotspot. The last row of this
             // table has the same two points without seeds and ends with the budget spent.
             f.SetPoints(2);
         },
         10, "Tavo clicked hotspot.", true, kWaiting},
        {"trap without snacks, seeded spot", [object](BrainFixture& f, EasyBrain&) {
             f.player.completeTrap = true;
             f.player.nearest = object;
         },
         10, "Tavo clicked hotspot.", true, kWaiting},
        {"trap without snacks, suspect here",
         [](BrainFixture& f, EasyBrain&) {
             f.player.completeTrap = true;
             f.player.suspectHere = true;
         },
         18, "Tavo asking suspect for snack.", true, kWaiting},
        {"red herring", [](BrainFixture& f, EasyBrain&) { Percents(f, {{0, 19}}); }, 16,
         "Tavo clicked redherring.", false, kWaiting},
        {"no red herring at difficulty 0",
         [](BrainFixture& f, EasyBrain&) {
             // The first draw would choose a red herring at another difficulty. Here it is used up
             // without effect, and the next two, 20 or more and 10 or more, pass over the suspect
             // and the manhole.
             Percents(f, {{0, 19}, {20, 99}, {10, 99}});
             f.player.difficulty = 0;
         },
         1, "Tavo is moving to suspect area.", true, kWaiting},
        {"rare piece nearer than the nearest seeded object",
         [object, rare](BrainFixture& f, EasyBrain&) {
             Percents(f, {{20, 99}});
             f.player.nearest = object;
             f.player.rarePiece = rare;
             // The two distances alone decide this row and the next: the rare piece at 100 beats
             // the object at 200, and swapping them turns goal 14 into goal 11.
             f.player.distances = {{object, 200}, {rare, 100}};
         },
         14, "Tavo clicked rare component.", true, kWaiting},
        {"nearest seeded object nearer",
         [object, rare](BrainFixture& f, EasyBrain&) {
             Percents(f, {{20, 99}});
             f.player.nearest = object;
             f.player.rarePiece = rare;
             f.player.distances = {{object, 100}, {rare, 200}};
         },
         11, "Tavo picking closest hotspot.", true, kWaiting},
        {"unreachable seeded object: the area's common piece",
         [object, rare](BrainFixture& f, EasyBrain&) {
             Percents(f, {{20, 99}});
             // This lasts for the rest of the table, because the object is shared. A later row
             // that uses it as the nearest object would have to make it reachable again.
             object->SetReachable(false);
             f.player.nearest = object;
             // With the rare piece already held, the search goes on to the area's needed common
             // piece.
             f.player.rarePieceHeld = true;
             f.player.neededPiece = rare;
         },
         15, "Tavo is picking up common trap component.", true, kWaiting},
        {"suspect asked for a clue",
         [](BrainFixture& f, EasyBrain&) {
             // The third draw chooses the question: 0 to 79 asks for a clue, and 80 to 99, in the
             // next row, asks for a snack.
             Percents(f, {{20, 99}, {0, 19}, {0, 79}});
             f.player.suspectHere = true;
             f.player.snacks = 4;
         },
         17, "Tavo is asking suspect for a clue.", true, kWaiting},
        {"suspect asked for a snack",
         [](BrainFixture& f, EasyBrain&) {
             Percents(f, {{20, 99}, {0, 19}, {80, 99}});
             f.player.suspectHere = true;
             f.player.snacks = 4;
         },
         18, "Tavo is asking suspect for a snack.", true, kWaiting},
        {"through the manhole", [](BrainFixture& f, EasyBrain&) { Percents(f, {{20, 99}, {20, 99}, {0, 9}}); }, 5,
         "Tavo is moving via manhole.", true, kWaiting},
        {"nothing affordable",
         [](BrainFixture& f, EasyBrain&) {
             Percents(f, {{20, 99}});
             f.SetPoints(2);
         },
         0, "Tavo is applying snacks.", false, kSpent},
    });
    // clang-format on
}

// The same brain working against a clock instead of move points. Several situations repeat those
// of the points table but expect other log texts, so a wording change in one table must not be
// copied blindly to the other.
TEST_F(EasyBrainTest, ThinkTimeTable)
{
    // clang-format off: one case a row
    RunThinkTable<EasyBrain>(2, {
        {"snack hotspot, silent", [](BrainFixture& f, EasyBrain&) { f.player.snackHotspot = true; }, 12,
         "Tavo is clicking seeded snack.", false, kWaiting},
        {"no time does nothing", [](BrainFixture& f, EasyBrain&) { f.SetTime(0); }, 0, "", false, kSpent},
        {"trap without snacks, no suspect: area sign",
         [](BrainFixture& f, EasyBrain&) {
             Percents(f, {{50, 99}});
             f.player.completeTrap = true;
         },
         4, "Tavo is moving via area sign.", false, kWaiting},
        {"red herrings left",
         [](BrainFixture& f, EasyBrain&) { Percents(f, {{0, 19}}); }, 16, "Tavo is picking redherring.", false,
         kWaiting},
        {"no red herrings left",
         [](BrainFixture& f, EasyBrain& b) {
             Percents(f, {{0, 19}, {20, 99}, {10, 99}});
             // Plays the part that difficulty 0 plays in the points table: the low first draw is
             // spent, and the later draws lead to moving to another area.
             b.SetRedHerringsLeft(false);
         },
         1, "Tavo is moving to suspect area area.", false, kWaiting},
        {"nothing else to do",
         [](BrainFixture& f, EasyBrain&) {
             Percents(f, {{20, 99}});
             f.player.seeds = true;
             // Too little time for the other actions this situation offers, yet enough for a
             // hotspot, which needs the seeds flag set above.
             f.SetTime(20000);
         },
         10, "Tavo is clicking hotspot 'cause there is nothing else to do.", false, kWaiting},
        {"nobody to accuse, but the trap is lost: the piece here",
         [rare = &m_rare](BrainFixture& f, EasyBrain& b) {
             Percents(f, {{20, 99}});
             EasyBrain::Counters counters;
             // The noSuspect counter holds the brain back only while it has a complete trap; here
             // it has none, so collecting pieces goes on.
             counters.noSuspect = 1;
             b.SetCounters(counters);
             f.player.rarePieceHeld = true;
             f.player.neededPiece = rare;
         },
         15, "Tavo is clicking common trap component.", true, kWaiting},
    });
    // clang-format on
}

TEST_F(EasyBrainTest, AccusationChoiceByQuestions)
{
    BrainFixture fixture;
    EasyBrain brain;
    brain.SetBrainPlayer(&fixture.player);
    // Two clues make suspect 4 a candidate but not a certain one, so a draw decides.
    fixture.player.clues[4] = 2;
    // Question counts 0, 1, 2 need a draw above 65, 85, 95; 3 never accuses.
    const struct {
        int32_t questions;
        int32_t low;
        int32_t high;
        // The suspect to accuse, or 6 for nobody. Draws 66 to 85 accuse after no questions but not
        // after one, which shows the threshold rising.
        int32_t expected;
    } rows[] = {{0, 66, 99, 4}, {0, 0, 65, 6}, {1, 86, 99, 4}, {1, 66, 85, 6}, {2, 96, 99, 4}, {2, 86, 95, 6}};
    for (const auto& row : rows) {
        EasyBrain::Counters counters;
        counters.questions[4] = row.questions;
        brain.SetCounters(counters);
        fixture.player.random.SetState(BrainFixture::StateForPercents({{row.low, row.high}}));
        EXPECT_EQ(brain.ChooseSuspectToAccuse(), row.expected) << row.questions << " " << row.low;
        // Choosing nobody is noted in the counters, which the think methods consult before
        // returning to the trap area.
        EXPECT_EQ(brain.GetCounters().noSuspect, row.expected == 6 ? 1 : 0);
    }
    EasyBrain::Counters counters;
    counters.questions[4] = 3;
    brain.SetCounters(counters);
    const uint32_t state = fixture.player.random.State();
    EXPECT_EQ(brain.ChooseSuspectToAccuse(), 6);
    // An unchanged state proves that no number was drawn; a needless draw would shift all later
    // decisions.
    EXPECT_EQ(fixture.player.random.State(), state);
    // Three clues win without a draw.
    fixture.player.clues[5] = 3;
    EXPECT_EQ(brain.ChooseSuspectToAccuse(), 5);
    EXPECT_EQ(fixture.player.random.State(), state);
}

TEST_F(EasyBrainTest, ChaosSpinsArePaidBack)
{
    BrainFixture fixture;
    EasyBrain brain;
    brain.SetBrainPlayer(&fixture.player);
    fixture.player.snacks = 2;
    const uint32_t start = fixture.player.random.State();
    // Two snacks are too few for a spin, and the answer comes before any draw.
    EXPECT_EQ(brain.ChaosTarget(), kNoPlayer);
    EXPECT_EQ(fixture.player.random.State(), start);

    fixture.player.snacks = 3;
    brain.RecordChaosAssigner(2);
    // The size of the debt is itself random, 0 to 3, so the loop below may run no times at all.
    const int32_t owed = brain.GetCounters().revenge[2];
    ASSERT_GE(owed, 0);
    ASSERT_LE(owed, 3);
    // Taken after recording, which may draw; from here each repayment must come without a draw.
    const uint32_t afterRecord = fixture.player.random.State();
    for (int32_t i = 0; i < owed; ++i)
        EXPECT_EQ(brain.ChaosTarget(), 2);
    EXPECT_EQ(fixture.player.random.State(), afterRecord);
    // Paid off: now chance decides (and draws).
    brain.ChaosTarget();
    EXPECT_NE(fixture.player.random.State(), afterRecord);
}

TEST_F(EasyBrainTest, ADebtToAnEmptySeatIsVoid)
{
    BrainFixture fixture;
    EasyBrain brain;
    brain.SetBrainPlayer(&fixture.player);
    fixture.player.snacks = 3;
    // Seat 1, the creditor, is empty. Seat 0 is occupied as well but is not accepted as a target
    // below.
    fixture.player.seats = {true, false, true, false};
    EasyBrain::Counters counters;
    counters.revenge = {0, 3, 0, 0};
    brain.SetCounters(counters);
    // A draw of 84 or less means no spin by chance, so the void debt cannot be hidden by a random
    // target.
    fixture.player.random.SetState(BrainFixture::StateForPercents({{0, 84}}));
    EXPECT_EQ(brain.ChaosTarget(), kNoPlayer);
    EXPECT_EQ(brain.GetCounters().revenge[1], 0);
    // Chance names only another occupied seat.
    for (uint32_t state = 1; state < 300; ++state) {
        fixture.player.random.SetState(state);
        const int32_t target = brain.ChaosTarget();
        EXPECT_TRUE(target == 2 || target == kNoPlayer) << target;
    }
}

}  // namespace
