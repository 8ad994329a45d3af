#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "Rules/AreaTables.h"
#include "Support/FatalExitCapture.h"
#include "Support/HeadlessGame.h"

namespace {

// A turn's bound: a timed turn lasts its 60 s; a turn of points ends well
// within that; room for the area change and the hand-over.
constexpr int64_t kTurnFrames = 60000 / HeadlessGame::kFrameMs + 1000;
// Ten rounds of four seats.
constexpr int32_t kTurns = 40;

GameSpec Spec(int32_t variant, int32_t kind, int32_t difficulty, uint32_t seed)
{
    GameSpec spec;
    spec.variant = variant;
    spec.difficulty = difficulty;
    spec.kinds = {kind, kind, kind, kind};
    spec.seed = seed;
    return spec;
}

}  // namespace

// Four smart computer players, each difficulty, three seeds, in the variants
// with a turn budget: forty turns pass, each within a turn's bound, the seats
// taking their turns in order, none twice. (The easy and medium brains spin
// the wheels, whose outcomes the wheel dialogs apply; Explore has no budget
// that ends a computer's turn. Neither plays headless yet.)
class WholeGameTest : public ::testing::TestWithParam<std::tuple<int32_t, int32_t, int32_t, uint32_t>> {};

TEST_P(WholeGameTest, TurnsPassInOrderWithinTheirBound)
{
    const auto [variant, kind, difficulty, seed] = GetParam();
    HeadlessGame game;
    game.Start(Spec(variant, kind, difficulty, seed));
    int64_t lastFrame = 0;
    for (int32_t turn = 0; turn < kTurns; ++turn) {
        ASSERT_TRUE(game.PlayTurns(1, kTurnFrames)) << "turn " << turn << ": " << game.Failure();
        const GameRecord::Turn& ended = game.Record().Turns().back();
        EXPECT_EQ(ended.seat, turn % 4) << game.Failure();
        EXPECT_LE(ended.frame - lastFrame, kTurnFrames);
        lastFrame = ended.frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, WholeGameTest,
    ::testing::Combine(::testing::Values(GameInstance::variantStandard, GameInstance::variantTimedTurns),
                       ::testing::Values(GameInstance::kindSmartComputer), ::testing::Values(0, 1, 2),
                       ::testing::Values(11u, 29u, 47u)));

// Two runs of the same seed make the same record, byte for byte: every log
// line of the rules and every turn's saved state; another seed another one.
TEST(WholeGameDeterminism, TheSameSeedPlaysTheSameGame)
{
    std::vector<std::string> records;
    for (uint32_t seed : {5u, 5u, 6u}) {
        HeadlessGame game;
        game.Start(Spec(GameInstance::variantTimedTurns, GameInstance::kindSmartComputer, 1, seed));
        ASSERT_TRUE(game.PlayTurns(12, 12 * kTurnFrames)) << game.Failure();
        records.push_back(game.Record().Text());
    }
    EXPECT_EQ(records[0], records[1]);
    EXPECT_NE(records[0], records[2]);
}

// A park without one of its areas: the move there ends the program with the
// message table's message 0 and the level's path.
TEST(WholeGameBadPark, AMissingAreaIsAFatalExit)
{
    HeadlessGame game;
    FatalExitCapture fatal;
    for (int32_t area = 0; area < AreaTables::kAreas; ++area)
        std::filesystem::remove(game.Park().Folder().HostPath(std::string("Levels/") + AreaTables::LevelFile(area)));
    game.Start(Spec(GameInstance::variantStandard, GameInstance::kindEasyComputer, 0, 3));
    game.Play(10);
    ASSERT_FALSE(fatal.Messages().empty());
    EXPECT_EQ(fatal.Messages().front().rfind("The park area .\\Levels\\", 0), 0u) << fatal.Messages().front();
}
