#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "AI/Player_AI.h"
#include "AI/SharedRandom.h"
#include "AI/Suspect_AI.h"
#include "Rules/AreaSeeding.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"

namespace {

constexpr int64_t kTurnFrames = HeadlessGame::kTurnFrames;
// A hundred rounds: far more than a game takes.
constexpr int32_t kTurns = 400;
constexpr auto AllSeats = &GameSetup::AllSeats;

}  // namespace

// Four computer players of each brain at each difficulty, in the variants
// with a turn budget: the game ends with a winner, every turn within a
// turn's bound, the seats taking their turns in order (a seat plays on only
// when the fun wheel grants it an extra turn). Explore games are in their own
// test: one seat explores alone.
class WholeGameTest : public ::testing::TestWithParam<std::tuple<int32_t, int32_t, int32_t, uint32_t>> {};

TEST_P(WholeGameTest, PlaysToItsEnd)
{
    const auto [variant, kind, difficulty, seed] = GetParam();
    HeadlessGame game;
    game.Start(AllSeats(variant, kind, difficulty, seed));
    int64_t lastFrame = 0;
    for (int32_t turn = 0; turn < kTurns && game.Machine().Playing(); ++turn) {
        const bool turnEnded = game.PlayTurns(1, kTurnFrames);
        if (!turnEnded) {
            ASSERT_FALSE(game.Machine().Playing()) << "turn " << turn << ": " << game.Failure();
            break;
        }
        const GameRecord::Turn& ended = game.Record().Turns().back();
        EXPECT_EQ(ended.seat, turn % 4) << game.Failure();
        EXPECT_LE(ended.frame - lastFrame, kTurnFrames);
        lastFrame = ended.frame;
    }
    EXPECT_FALSE(game.Machine().Playing()) << game.Failure();
    EXPECT_NE(game.Machine().ui.winner, 4) << game.Failure();
}

INSTANTIATE_TEST_SUITE_P(Timed, WholeGameTest,
                         ::testing::Combine(::testing::Values(GameInstance::variantTimedTurns),
                                            ::testing::Values(GameInstance::kindSmartComputer,
                                                              GameInstance::kindMediumComputer,
                                                              GameInstance::kindEasyComputer),
                                            ::testing::Values(0, 1, 2), ::testing::Values(11u, 29u, 47u)),
                         GameSetup::CaseParamName);
INSTANTIATE_TEST_SUITE_P(Standard, WholeGameTest,
                         ::testing::Combine(::testing::Values(GameInstance::variantStandard),
                                            ::testing::Values(GameInstance::kindSmartComputer,
                                                              GameInstance::kindMediumComputer,
                                                              GameInstance::kindEasyComputer),
                                            ::testing::Values(0, 1, 2), ::testing::Values(11u, 29u, 47u)),
                         GameSetup::CaseParamName);

// Two runs of the same seed make the same record, byte for byte: every log
// line of the rules and every turn's saved state; another seed another one.
TEST(WholeGameDeterminism, TheSameSeedPlaysTheSameGame)
{
    std::vector<std::string> records;
    for (uint32_t seed : {5u, 5u, 6u}) {
        HeadlessGame game;
        game.Start(AllSeats(GameInstance::variantTimedTurns, GameInstance::kindSmartComputer, 1, seed));
        ASSERT_TRUE(game.PlayTurns(4, 4 * kTurnFrames)) << game.Failure();
        records.push_back(game.Record().Text());
    }
    EXPECT_EQ(records[0], records[1]);
    EXPECT_NE(records[0], records[2]);
}

// The park's types read from its packs play the game that their
// descriptions play.
TEST(WholeGameOnPacks, EndsAsOnTheCatalog)
{
    std::vector<std::string> records;
    for (const HeadlessGame::Types types : {HeadlessGame::Types::packs, HeadlessGame::Types::catalog}) {
        HeadlessGame game(types);
        game.Start(AllSeats(GameInstance::variantStandard, GameInstance::kindSmartComputer, 1, 11));
        ASSERT_TRUE(game.Play(kTurns * kTurnFrames)) << game.Failure();
        records.push_back(game.Record().Text());
    }
    EXPECT_EQ(records[0], records[1]);
}

// A new game's suspects know what the seeding made them: exactly the
// culprit is kind 0, so that every suspect answers its questions.
TEST(WholeGameSuspects, EachSuspectTakesItsKindFromTheSeeding)
{
    HeadlessGame game;
    game.Start(AllSeats(GameInstance::variantStandard, GameInstance::kindSmartComputer, 1, 21));
    World& world = game.Machine().GetWorld();
    const AreaSeeding& seeding = world.Seeding();
    for (int32_t id = 0; id < kSuspects; ++id) {
        const auto* suspect = dynamic_cast<const Suspect_AI*>(world.Suspect(id));
        ASSERT_NE(suspect, nullptr) << id;
        const int32_t area = seeding.AreaOfSuspect(id);
        ASSERT_NE(area, kNoArea) << id;
        EXPECT_EQ(suspect->GetKind(), seeding.MasterList(area).SuspectKind()) << id;
        EXPECT_EQ(suspect->GetKind() == Suspect_AI::culprit, id == seeding.Culprit()) << id;
    }
}

namespace {

// The current computer player once the first turn waits for its actions.
Player_AI* FirstTurnPlayer(HeadlessGame& game)
{
    World& world = game.Machine().GetWorld();
    for (int64_t frame = 0; frame < kTurnFrames && world.Engine()->State() != TurnEngine::stateWaiting; ++frame) {
        if (!game.Frame())
            return nullptr;
    }
    return dynamic_cast<Player_AI*>(world.CurrentPlayer()->Object());
}

}  // namespace

// A computer player sent for a remembered hotspot when it remembers none
// gives the goal up, and its turn goes on.
TEST(WholeGameGoals, ACollectGoalWithoutHotspotsEnds)
{
    HeadlessGame game;
    game.Start(AllSeats(GameInstance::variantStandard, GameInstance::kindSmartComputer, 1, 21));
    Player_AI* player = FirstTurnPlayer(game);
    ASSERT_NE(player, nullptr) << game.Failure();
    // The goal codes of collecting a clue and a snack hotspot.
    for (int32_t goal : {13, 12}) {
        player->SetGoalState(goal);
        EXPECT_EQ(goal == 13 ? player->CollectClueHotspot() : player->CollectSuspectHotspot(), 0);
        EXPECT_EQ(player->GoalState(), 0) << goal;
    }
}

// A wrong accusation's movie returns to the game with the accusation over:
// the snacks (one and one for each missing clue) and the trap are lost, the
// trap is paid for, and the turn ends when that took the last points, else
// goes on without accusing again.
TEST(WholeGameGoals, AWrongAccusationIsPaidForOnce)
{
    for (const int8_t points : {3, 5}) {
        HeadlessGame game;
        game.Start(AllSeats(GameInstance::variantStandard, GameInstance::kindSmartComputer, 1, 21));
        Player_AI* player = FirstTurnPlayer(game);
        ASSERT_NE(player, nullptr) << game.Failure();
        World& world = game.Machine().GetWorld();
        const int32_t innocent = (world.Seeding().Culprit() + 1) % kSuspects;
        player->AddClue(3 * innocent);
        player->SetSnacks(6);
        player->SetMovePoints(points, false);
        const int32_t area = world.GetCurrentArea();
        ASSERT_FALSE(world.Seeding().Components(area).empty());
        ASSERT_TRUE(player->AddTrapComponent(world.Seeding().Components(area).front(), 0));
        player->SetAskedSuspect(innocent);
        player->SetGoalState(9);

        const auto accusations = [&] {
            const auto& calls = game.Machine().ui.calls;
            return std::count(calls.begin(), calls.end(), "PlayBungledMovie " + std::to_string(innocent));
        };
        for (int64_t frame = 0; frame < kTurnFrames && accusations() == 0; ++frame)
            ASSERT_TRUE(game.Frame()) << game.Failure();
        ASSERT_EQ(accusations(), 1) << int{points};
        EXPECT_EQ(player->GoalState(), 0) << int{points};
        EXPECT_EQ(player->MovePoints(), points - 3);
        EXPECT_EQ(player->Snacks(), 3) << "two clues missing";
        EXPECT_EQ(player->ComponentInSlot(0) + player->ComponentInSlot(1), -2);
        EXPECT_EQ(world.Engine()->State() == TurnEngine::stateTurnEnd, points == 3) << int{points};
        EXPECT_TRUE(game.PlayTurns(1, kTurnFrames)) << game.Failure();
        EXPECT_EQ(accusations(), 1) << int{points};
    }
}
