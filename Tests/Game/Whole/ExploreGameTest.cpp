#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "Base/GameInstance.h"
#include "Support/HeadlessGame.h"

namespace {

// Explore has no budget and no next player, so no turn bound applies: the
// explorer plays until it accuses rightly. The whole game is bounded
// instead, by the hour of play that a whole game is given, at 16 ms a frame.
// (The slowest of these games ends in about eight minutes of play.)
constexpr int64_t kGameFrames = 60 * 60 * 1000 / HeadlessGame::kFrameMs;

}  // namespace

// Four computer players of each brain at each difficulty in Explore: the
// first seat explores alone, without costs and without handing the turn on,
// until its right accusation ends the game. It is the only one who can win.
class ExploreGameTest : public ::testing::TestWithParam<std::tuple<int32_t, int32_t, uint32_t>> {};

TEST_P(ExploreGameTest, TheExplorerPlaysAloneUntilItWins)
{
    const auto [kind, difficulty, seed] = GetParam();
    GameSetup gameSetup;
    gameSetup.variant = GameInstance::variantExplore;
    gameSetup.difficulty = difficulty;
    gameSetup.kinds = {kind, kind, kind, kind};
    gameSetup.seed = seed;
    HeadlessGame game;
    game.Start(gameSetup);
    ASSERT_EQ(game.Machine().CurrentSeat(), 0);
    EXPECT_TRUE(game.Play(kGameFrames)) << game.Failure();
    EXPECT_EQ(game.Record().TurnEnds(), 0) << game.Failure();
    EXPECT_EQ(game.Machine().ui.winner, 0) << game.Failure();
}

// The ctest name of a case: its set-up in words.
static std::string CaseName(const ::testing::TestParamInfo<std::tuple<int32_t, int32_t, uint32_t>>& info)
{
    const auto [kind, difficulty, seed] = info.param;
    return GameSetup::CaseName(GameInstance::variantExplore, kind, difficulty, seed);
}

INSTANTIATE_TEST_SUITE_P(Explore, ExploreGameTest,
                         ::testing::Combine(::testing::Values(GameInstance::kindSmartComputer,
                                                              GameInstance::kindMediumComputer,
                                                              GameInstance::kindEasyComputer),
                                            ::testing::Values(0, 1, 2), ::testing::Values(11u, 29u, 47u)),
                         CaseName);
