/*
 * Checks the rules Player_AI keeps for snacks, clues, the turn clock, suspect beliefs, chases,
 * voice lines, manholes and chaos spins. Start builds a game with one kind for each seat, and the
 * tests then call a player directly and read its state or the calls recorded by fakes. Computer
 * players also carry a brain and a memory of suspects, which decide how a chase ends and who
 * receives a spin; human players do not keep that memory. Tests that need several variants or
 * seedings build a separate machine for each.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "AI/AIActionQueue.h"
#include "Rules/TurnEngine.h"
#include "Support/FakeBrain.h"
#include "Support/FakeWorldServices.h"
#include "Support/LogCapture.h"
#include "Support/PlayerGame.h"
#include "Support/ScriptedRand.h"

namespace {

class PlayerAITest : public ::testing::Test, public PlayerGame {};

TEST(PlayerLightTest, APlayerCarriesALight)
{
    // Has to exist before the player, since the light is registered while the player is being
    // constructed.
    FakeLightSources lights;
    Player_AI player;
    ASSERT_EQ(lights.lights.size(), 1u);
    EXPECT_EQ(lights.lights[0].object, &player);
    EXPECT_EQ(lights.lights[0].p302, 5);
    EXPECT_EQ(lights.lights[0].p303, 11);
    EXPECT_EQ(lights.lights[0].p301, 32);
}

TEST_F(PlayerAITest, SnacksStayWithinZeroToSixAndShow)
{
    Start({GameInstance::kindHuman});
    Player_AI& player = *Player(0);
    player.SetSnacks(5);
    // 5 + 3 is cut to 6 and answers false, while 1 - 2 below is cut to 0 and answers true, so the
    // result does not report a cut at the lower end.
    EXPECT_FALSE(player.AddSnacks(3));
    EXPECT_EQ(player.Snacks(), 6);
    player.SetSnacks(1);
    EXPECT_TRUE(player.AddSnacks(-2));
    EXPECT_EQ(player.Snacks(), 0);
    // A peer's count outside the range is kept within it as well.
    player.SetSnacks(9);
    EXPECT_EQ(player.Snacks(), 6);
    player.SetSnacks(-4);
    EXPECT_EQ(player.Snacks(), 0);
    const std::vector<std::string>& bar = machine.ui.bar.calls;
    // Guards the end() - 4 below, which would be invalid on a shorter list. The bar must show the
    // counts after cutting: 9 appears as 6 and -4 as 0.
    ASSERT_GE(bar.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(bar.end() - 4, bar.end()),
              (std::vector<std::string>{"SetSnackCount 1", "SetSnackCount 0", "SetSnackCount 6", "SetSnackCount 0"}));
}

TEST_F(PlayerAITest, AKnownClueCountsOnceAndEveryValueIsTheLastClue)
{
    Start({GameInstance::kindHuman});
    Player_AI& player = *Player(0);
    player.AddClue(4);
    player.AddClue(4);
    EXPECT_EQ(player.GetClueRecord(1).count, 1);
    EXPECT_EQ(player.GetClueRecord(1).clue[1], 4);
    EXPECT_EQ(player.GetLastClue(), 4);
    player.AddClue(17);
    EXPECT_EQ(player.FoundClues(), (std::vector<int32_t>{4, 17}));
    // 18 and -1 lie outside the clues that can be found: they replace the last clue but are not
    // added to the found ones.
    player.AddClue(18);
    player.AddClue(-1);
    EXPECT_EQ(player.GetLastClue(), -1);
    EXPECT_EQ(player.FoundClues().size(), 2u);
}

// A running clock takes ticks' milliseconds from the current player (a
// restarted clock skips its first tick).
bool ClockRunning(TurnEngine& engine, Player_AI& player)
{
    // Overwrites the player's time. 10000 is far more than two ticks of 100 can use up, so the
    // turn cannot run out here.
    player.SetTimeLeft(10000);
    engine.Tick(100);
    engine.Tick(100);
    return player.TimeLeft() != 10000;
}

TEST_F(PlayerAITest, TheTurnClockStopsOnlyInTheTimedVariants)
{
    for (int32_t variant : {GameInstance::variantTimedTurns, GameInstance::variantMultiTimed}) {
        // Each variant gets its own catalog and machine, so no engine or clock state passes from
        // one round to the next.
        TypeCatalog types;
        TestMachine m;
        CharacterBuilder builder(m, types);
        m.setup.SetGameMode(variant == GameInstance::variantMultiTimed ? GameInstance::modeNetwork
                                                                       : GameInstance::modeSinglePlayer);
        m.setup.SetPlayerKind(0, GameInstance::kindHuman);
        m.StartEngine(variant);
        TurnEngine& engine = *m.world->Engine();
        Player_AI& player = *builder.SeatPlayer(0, 64, 160);
        engine.SetState(TurnEngine::stateWaiting);
        player.StopTurnClock();
        EXPECT_FALSE(ClockRunning(engine, player)) << variant;
        player.StartTurnClock();
        EXPECT_TRUE(ClockRunning(engine, player)) << variant;
    }
    // Other engines have no clock; nothing happens.
    Start({GameInstance::kindHuman}, GameInstance::variantStandard);
    Player(0)->StopTurnClock();
    Player(0)->StartTurnClock();
}

TEST_F(PlayerAITest, SixSameAreaAnswersMakeAnInnocentOfKindTwo)
{
    Start({GameInstance::kindHuman, GameInstance::kindEasyComputer});
    Player_AI& player = *Player(1);
    player.SetAskedSuspect(3);
    // The argument is the answer's distance in areas: 0 for the same area, 1 or 2 for areas
    // further off.
    for (int i = 0; i < 6; ++i)
        player.RecordSuspectAnswer(0);
    EXPECT_EQ(player.Belief(3), SuspectMemory::innocentKind2);
    EXPECT_FALSE(player.BelievesCulprit());

    // Another suspect starts its counters again; so does the first on its return.
    player.SetAskedSuspect(2);
    player.RecordSuspectAnswer(1);
    player.SetAskedSuspect(3);
    player.RecordSuspectAnswer(1);
    // The six earlier same-area answers are gone because suspect 2 was asked in between; only the
    // answer given after the return is counted.
    EXPECT_EQ(player.GetSuspectMemory()->same[3], 0);
    EXPECT_EQ(player.GetSuspectMemory()->one[3], 1);
    EXPECT_EQ(player.GetLastAskedSuspect(), 3);

    // Two two-area answers name the culprit and drop the queued goals.
    player.GetActionQueue()->Push(17);
    player.RecordSuspectAnswer(2);
    player.RecordSuspectAnswer(2);
    EXPECT_TRUE(player.BelievesCulprit());
    EXPECT_TRUE(player.GetActionQueue()->IsEmpty());

    // No suspect asked: nothing counted, no belief read out of range.
    player.SetAskedSuspect(6);
    player.RecordSuspectAnswer(0);
    EXPECT_FALSE(player.BelievesInnocentKind1());
    EXPECT_FALSE(player.BelievesCulprit());
    EXPECT_EQ(player.Belief(6), SuspectMemory::unknown);

    // A human keeps no memory.
    Player(0)->SetAskedSuspect(3);
    Player(0)->RecordSuspectAnswer(2);
    // Code that reads a player's suspect memory has to allow for null.
    EXPECT_EQ(Player(0)->GetSuspectMemory(), nullptr);
    EXPECT_EQ(Player(0)->Belief(3), SuspectMemory::unknown);
}

TEST_F(PlayerAITest, AComputerChaseEndsByTheBeliefAboutTheAreasSuspect)
{
    struct Case {
        int32_t lastDistance;
        int32_t answers;
        // Unknown and kind 2 end with the player caught, the culprit and kind 1 with a getaway.
        bool caught;
    };
    // No answer: unknown; two at 2: the culprit; four at 1: kind 1; six at 0: kind 2.
    const Case cases[] = {{0, 0, true}, {2, 2, false}, {1, 4, false}, {0, 6, true}};
    for (const Case& c : cases) {
        TypeCatalog types;
        TestMachine m;
        CharacterBuilder builder(m, types);
        m.setup.SetGameMode(GameInstance::modeSinglePlayer);
        m.setup.SetPlayerKind(0, GameInstance::kindEasyComputer);
        m.world->SeedGame();
        m.StartEngine(GameInstance::variantStandard);
        const int32_t suspect = 4;
        // The chase is judged by the suspect of the current area, so the area has to be the one
        // where suspect 4 was seeded.
        m.world->SetCurrentArea(m.world->Seeding().AreaOfSuspect(suspect));
        Player_AI& player = *builder.SeatPlayer(0, 64, 160);
        player.SetAskedSuspect(suspect);
        for (int32_t i = 0; i < c.answers; ++i)
            player.RecordSuspectAnswer(c.lastDistance);
        player.EndChase();
        EXPECT_EQ(player.HasLostTurn(), c.caught) << c.answers;
        EXPECT_EQ(m.chase->calls.back(), c.caught ? "ResolveCaught" : "ResolveGetaway");
        // Both endings use up the turn: points and time are zero whether or not the player was
        // caught.
        EXPECT_EQ(player.MovePoints(), 0);
        EXPECT_EQ(player.TimeLeft(), 0);
        EXPECT_TRUE(m.world->IsChaseRunning());
        EXPECT_EQ(m.world->Engine()->State(), TurnEngine::stateChase);
    }
    // In an area without a suspect the player gets away.
    Start({GameInstance::kindEasyComputer});
    for (int32_t area = 0; area < 9; ++area) {
        // Anything outside 0 to 5 means that the area has no suspect. Later matches replace
        // earlier ones, so the last such area is used.
        if (world.Seeding().AreaSuspect(area) < 0 || world.Seeding().AreaSuspect(area) > 5)
            world.SetCurrentArea(area);
    }
    Player(0)->EndChase();
    EXPECT_FALSE(Player(0)->HasLostTurn());
    EXPECT_EQ(machine.chase->calls.back(), "ResolveGetaway");
}

TEST_F(PlayerAITest, VoiceLinesCoverEachCharactersThirtySixWaves)
{
    Start({GameInstance::kindHuman, GameInstance::kindHuman, GameInstance::kindHuman});
    Player_AI& player = *Player(2);
    ScriptedRand rand;
    std::set<int32_t> seen;
    // Draws that reach each kind's highest pick (% 3, % 5, & 3, & 1), and its lowest.
    for (int32_t draw : {5, 4, 3, 0}) {
        for (int32_t kind = 0; kind <= 12; ++kind) {
            // One pushed value for each call works because each kind up to 12 draws exactly once;
            // otherwise values would pile up for later kinds.
            rand.Push(draw);
            const int32_t sample = player.VoiceSample(kind);
            EXPECT_GE(sample, 75);
            EXPECT_LE(sample, 110);
            seen.insert(sample);
        }
    }
    EXPECT_EQ(*seen.rbegin(), 110);
    // Kinds 5 and 10 have one line and still draw; above 12 none is drawn.
    const int32_t before = rand.Draws();
    EXPECT_EQ(player.VoiceSample(5), 75 + 15);
    EXPECT_EQ(player.VoiceSample(10), 75 + 31);
    EXPECT_EQ(player.VoiceSample(13), 75);
    EXPECT_EQ(rand.Draws(), before + 2);
    rand.Push(7);
    // 7 & 3 is 3, giving 75 + 21 + 3 = 99. For kind 6 the pick is 7 % 5 = 2, giving 75 + 16 + 2 =
    // 93; its five lines end just before offset 21, where kind 7 begins.
    EXPECT_EQ(player.VoiceSample(7), 75 + 21 + 3);
    rand.Push(7);
    EXPECT_EQ(player.VoiceSample(6), 75 + 16 + 2);
}

TEST_F(PlayerAITest, ManholePointsByTheCurrentSeatAndAnimationsByTheDog)
{
    Start({GameInstance::kindHuman, GameInstance::kindHuman, GameInstance::kindHuman, GameInstance::kindHuman});
    RufkinObject manhole;
    manhole.SetPosition(320, 160, 4);
    struct Expected {
        int32_t ax;
        int32_t ay;
        int32_t ex;
        int32_t ey;
    };
    // Approach (a, b) and exit (a, b) through x + (a + 2b) / 2, y + (2b - a) / 2.
    const Expected expected[] = {
        {320 + 14, 160 - 4, 320 - 38, 160 - 11},
        {320 + 13, 160 - 11, 320 - 27, 160 - 26},
        {320 + 8, 160 - 16, 320 - 29, 160 - 6},
        {320 + 15, 160 - 9, 320 - 34, 160 - 11},
    };
    world.SetDogOwner(1);
    for (int32_t seat = 0; seat < 4; ++seat) {
        // The current seat moves along with the player being asked, so the two agree in each
        // round.
        world.Engine()->SetPlayer(seat);
        const Expected& e = expected[seat];
        const WorldPlayer::ManholeApproach approach = Player(seat)->ManholeApproachPoint(manhole);
        EXPECT_EQ(approach.x, e.ax) << seat;
        EXPECT_EQ(approach.y, e.ay) << seat;
        const bool dog = seat == 1;
        EXPECT_EQ(approach.entryAnimation, dog ? 134 : 135);
        EXPECT_EQ(approach.exitAnimation, dog ? 136 : 137);
        const WorldPlayer::ManholeExit exit = Player(seat)->ManholeExitPoint(manhole);
        EXPECT_EQ(exit.x, e.ex) << seat;
        EXPECT_EQ(exit.y, e.ey) << seat;
    }
}

TEST_F(PlayerAITest, ChaosSpinsGoOnlyToAnotherTakenSeat)
{
    Start({GameInstance::kindEasyComputer, GameInstance::kindEasyComputer, GameInstance::kindNone,
           GameInstance::kindHuman});
    Player_AI& player = *Player(0);
    // The cast is unchecked and relies on Start having given the computer seats a FakeBrain.
    auto& brain = static_cast<FakeBrain&>(*player.GetBrain());
    player.SetSnacks(3);
    // No valid target among these: 0 is the player itself, 2 is the empty seat, and 4, -1 and 7
    // name no seat. Each must cost no snack and send no message.
    for (int32_t chosen : {4, 0, 2, -1, 7}) {
        brain.chaosTarget = chosen;
        player.AssignChaosSpin();
    }
    EXPECT_EQ(player.Snacks(), 3);
    EXPECT_FALSE(player.IsChaosSpinPending());
    EXPECT_TRUE(machine.session.sent.empty());

    LogCapture log;
    brain.chaosTarget = 1;
    player.AssignChaosSpin();
    EXPECT_TRUE(Player(1)->IsChaosSpinPending());
    // The easy brain of the chosen player remembers who gave it.
    EXPECT_EQ(static_cast<FakeBrain&>(*Player(1)->GetBrain()).calls.back(), "RecordChaosAssigner 0");
    // The snack is paid only once a valid seat has been chosen.
    EXPECT_EQ(player.Snacks(), 2);
    EXPECT_NE(log.Text().find("*** Tavo assigned chaos spin to Lirrel (player 1)\n"), std::string::npos);

    // A human given a spin only marks it; so does a spin with no current player.
    Player(3)->FinishChaosSpin();
    EXPECT_TRUE(Player(3)->IsChaosSpinPending());
    // Seat 4 lies past the last player, so there is no current player while the spin is finished.
    world.Engine()->SetPlayer(4);
    // Cleared first, because the flag is still set from the spin assigned above and would make the
    // check pass by itself.
    Player(1)->ClearChaosSpinPending();
    Player(1)->FinishChaosSpin();
    EXPECT_TRUE(Player(1)->IsChaosSpinPending());
}

}  // namespace
