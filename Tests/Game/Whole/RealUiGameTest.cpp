#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Base/GameInstance.h"
#include "Support/HeadlessGame.h"

namespace {

constexpr int64_t kFrameMs = HeadlessGame::kFrameMs;
constexpr int64_t kTurnFrames = HeadlessGame::kTurnFrames;
constexpr int32_t kTurns = 400;
// An Explore game is bounded by the hour of play a whole game is given.
constexpr int64_t kExploreFrames = 60 * 60 * 1000 / kFrameMs;
// What a spin dialog adds to the headless bounds: its real time.
constexpr int64_t kFunSpinFrames = RealUi::kFunSpinMs / kFrameMs + 1;
constexpr int64_t kChaosSpinFrames = RealUi::kChaosSpinMs / kFrameMs + 1;
// Room for one turn's spins when a turn is played: more than a turn spins.
constexpr int64_t kTurnRoom = kTurnFrames + 4 * kFunSpinFrames;
constexpr const char* kClosingFilm = "framed UIRes\\AVIwindow_small.img rufkin_closing.avi 2 160,120-480,400";

// The real time of the spins that the record logs from line first on.
int64_t SpinFrames(const GameRecord& record, size_t first)
{
    int64_t frames = 0;
    const std::vector<std::string>& lines = record.Lines();
    for (size_t line = first; line < lines.size(); ++line) {
        if (lines[line].rfind("log Fun Wheel Result = ", 0) == 0)
            frames += kFunSpinFrames;
        else if (lines[line].rfind("log Chaos Wheel Result = ", 0) == 0)
            frames += kChaosSpinFrames;
    }
    return frames;
}

// Lines that a sound game never logs: a control missing from its template,
// or a refused network event.
std::vector<std::string> FaultLines(const GameRecord& record)
{
    std::vector<std::string> faults;
    for (const std::string& line : record.Lines()) {
        if (line.find(" is missing from ") != std::string::npos || line.rfind("log NET ERROR: ", 0) == 0)
            faults.push_back(line);
    }
    return faults;
}

}  // namespace

// Four computer players of one brain in each variant, played in the program's
// in-game interface drawn every frame: the game ends through the movie dialog
// and the winner dialog, each turn within the headless bound plus the real
// time of its spins (an Explore game within its hour plus its spins), and the
// interface finds every control it asks for.
class RealUiGameTest : public ::testing::TestWithParam<GameSetup::Case> {};

TEST_P(RealUiGameTest, EndsThroughTheMovieAndTheWinnerDialogs)
{
    const auto [variant, kind, difficulty, seed] = GetParam();
    HeadlessGame game(HeadlessGame::Types::packs, HeadlessGame::Interface::real);
    game.Start(GameSetup::AllSeats(variant, kind, difficulty, seed));
    if (variant == GameInstance::variantExplore) {
        ASSERT_TRUE(game.Play(2 * kExploreFrames)) << game.Failure();
        EXPECT_LE(game.Frames(), kExploreFrames + SpinFrames(game.Record(), 0)) << game.Failure();
        EXPECT_EQ(game.Real()->Winner(), 0) << game.Failure();
    } else {
        int64_t lastFrame = 0;
        size_t lastLine = 0;
        for (int32_t turn = 0; turn < kTurns && game.Machine().Playing(); ++turn) {
            const bool turnEnded = game.PlayTurns(1, kTurnRoom);
            ASSERT_TRUE(turnEnded || !game.Machine().Playing()) << "turn " << turn << ": " << game.Failure();
            EXPECT_LE(game.Frames() - lastFrame, kTurnFrames + SpinFrames(game.Record(), lastLine))
                << "turn " << turn << ": " << game.Failure();
            lastFrame = game.Frames();
            lastLine = game.Record().Lines().size();
        }
        EXPECT_NE(game.Real()->Winner(), 4) << game.Failure();
    }
    EXPECT_FALSE(game.Machine().Playing()) << game.Failure();
    const std::vector<std::string>& films = game.Real()->shell.journal;
    EXPECT_NE(std::find(films.begin(), films.end(), kClosingFilm), films.end()) << game.Failure();
    EXPECT_EQ(FaultLines(game.Record()), std::vector<std::string>{});
}

// One brain for each variant, one seed each: real-interface games are slow.
INSTANTIATE_TEST_SUITE_P(
    RealUi, RealUiGameTest,
    ::testing::Values(GameSetup::Case{GameInstance::variantStandard, GameInstance::kindSmartComputer, 1, 11u},
                      GameSetup::Case{GameInstance::variantTimedTurns, GameInstance::kindMediumComputer, 1, 29u},
                      GameSetup::Case{GameInstance::variantExplore, GameInstance::kindEasyComputer, 1, 47u}),
    GameSetup::CaseParamName);

// The same seed plays the same game in the real interface, byte for byte.
TEST(RealUiGameDeterminism, TheSameSeedPlaysTheSameGame)
{
    std::vector<std::string> records;
    for (int32_t run = 0; run < 2; ++run) {
        HeadlessGame game(HeadlessGame::Types::packs, HeadlessGame::Interface::real);
        game.Start(GameSetup::AllSeats(GameInstance::variantTimedTurns, GameInstance::kindSmartComputer, 1, 5));
        ASSERT_TRUE(game.PlayTurns(4, 4 * kTurnRoom)) << game.Failure();
        records.push_back(game.Record().Text());
    }
    EXPECT_EQ(records[0], records[1]);
}
