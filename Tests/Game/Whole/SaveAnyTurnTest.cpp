#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Rules/World.h"
#include "Support/HeadlessGame.h"
#include "Sys/NSysRand.h"

namespace {

constexpr int32_t kSlot = 3;
constexpr int32_t kMostTurns = 400;
// Ends of turn compared after each load: a generator a draw off shows in the
// first, a character placed otherwise within a turn or two.
constexpr int32_t kTurnsAfter = 2;
// Save points tried per game, to keep the test quick.
constexpr int32_t kSavePoints = 12;

// Presentation draws start alike after the same end of turn in both runs.
void ReseedPresentation(uint32_t seed, size_t turnEnds)
{
    NSysSeedRand(seed ^ (0x9e3779b9u * static_cast<uint32_t>(turnEnds + 1)));
}

// The bytes of a record's state.
std::string Bytes(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

struct WholeGame {
    // Each end of turn with the game saved at that point.
    std::vector<GameRecord::Turn> turns;
    // Per end of turn: the hand-over built the next player's area afresh.
    std::vector<bool> freshArea;
};

WholeGame PlayWhole(HeadlessGame& game, uint32_t seed)
{
    WholeGame whole;
    for (int64_t frame = 0; frame < kMostTurns * HeadlessGame::kTurnFrames; ++frame) {
        const int32_t ends = game.Record().TurnEnds();
        const int32_t area = game.Machine().GetWorld().GetCurrentArea();
        if (!game.Frame())
            break;
        if (game.Record().TurnEnds() != ends) {
            whole.freshArea.push_back(game.Machine().GetWorld().GetCurrentArea() != area);
            ReseedPresentation(seed, whole.freshArea.size());
        }
    }
    whole.turns = game.Record().Turns();
    return whole;
}

// Loads the game saved at end of turn `turn` (1-based) into a new machine and
// plays on: the number of the first later end of turn whose saved game differs
// from the whole game's, 0 when none does within kTurnsAfter.
int32_t FirstDifference(const WholeGame& whole, size_t turn, uint32_t seed)
{
    HeadlessGame loaded;
    loaded.Park().Folder().MakeFolder("SaveGames");
    loaded.Park().Folder().WriteFile("SaveGames/Game" + std::to_string(kSlot) + ".ssg",
                                     Bytes(whole.turns[turn - 1].state));
    if (!loaded.Load(kSlot) || !loaded.Frame())
        return -1;
    ReseedPresentation(seed, turn);
    for (size_t after = 1; after <= kTurnsAfter && turn - 1 + after < whole.turns.size(); ++after) {
        if (!loaded.PlayTurns(1, HeadlessGame::kTurnFrames))
            return static_cast<int32_t>(after);
        ReseedPresentation(seed, turn + after);
        if (loaded.Record().Turns().back().state != whole.turns[turn - 1 + after].state)
            return static_cast<int32_t>(after);
    }
    return 0;
}

} // namespace

// A game saved at an end of turn whose hand-over built the next player's area
// (a suspect placed and sent walking, a medium brain's first think: draws of
// the shared generator) loads into a new machine and plays on exactly as the
// game that was never interrupted: the same saved game at the next ends of
// turn. The load's first frame builds the area again and must draw as the
// hand-over did.
class SaveAnyTurnTest : public ::testing::TestWithParam<std::tuple<int32_t, int32_t, int32_t, uint32_t>> {};

TEST_P(SaveAnyTurnTest, ALoadedGamePlaysOnAsTheWholeGame)
{
    const auto [variant, kind, difficulty, seed] = GetParam();
    HeadlessGame game;
    game.Start(GameSetup::AllSeats(variant, kind, difficulty, seed));
    const WholeGame whole = PlayWhole(game, seed);
    int32_t tried = 0;
    for (size_t turn = 1; turn < whole.turns.size() && tried < kSavePoints; ++turn) {
        if (!whole.freshArea[turn - 1])
            continue;
        ++tried;
        EXPECT_EQ(FirstDifference(whole, turn, seed), 0) << "saved after turn " << turn << " of " << whole.turns.size();
    }
    EXPECT_EQ(tried, kSavePoints);
}

INSTANTIATE_TEST_SUITE_P(
    Games, SaveAnyTurnTest,
    ::testing::Values(std::make_tuple(GameInstance::variantTimedTurns, GameInstance::kindSmartComputer, 1, 11u),
                      std::make_tuple(GameInstance::variantStandard, GameInstance::kindEasyComputer, 0, 29u),
                      std::make_tuple(GameInstance::variantTimedTurns, GameInstance::kindEasyComputer, 0, 83u)),
    GameSetup::CaseParamName);
