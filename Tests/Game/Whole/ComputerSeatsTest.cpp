#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/AIActionQueue.h"
#include "AI/AreaRoute.h"
#include "AI/BrainPlayer.h"
#include "AI/Player_AI.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"

// Every brain kind at one table: ten rounds pass in both variants with a
// turn budget, and one seed plays the same game twice.
class ComputerSeatsTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(ComputerSeatsTest, MixedBrainsPlayTenRoundsTheSameWayTwice)
{
    GameSetup gameSetup;
    gameSetup.variant = GetParam();
    gameSetup.kinds = {GameInstance::kindSmartComputer, GameInstance::kindMediumComputer,
                       GameInstance::kindEasyComputer, GameInstance::kindEasyComputer};
    gameSetup.seed = 17;
    std::vector<std::string> records;
    for (int32_t run = 0; run < 2; ++run) {
        HeadlessGame game;
        game.Start(gameSetup);
        for (int32_t turn = 0; turn < 40; ++turn)
            ASSERT_TRUE(game.PlayTurns(1, HeadlessGame::kTurnFrames)) << "turn " << turn << ": " << game.Failure();
        records.push_back(game.Record().Text());
    }
    EXPECT_EQ(records[0], records[1]);
}

INSTANTIATE_TEST_SUITE_P(Variants, ComputerSeatsTest,
                         ::testing::Values(GameInstance::variantStandard, GameInstance::variantTimedTurns));

// Areas 0 and 8 are linked by the manhole alone: a smart player in 0 routed
// to 8 goes down the manhole (which lets it out where it leads), and its
// turn of points still ends within a turn's bound.
TEST(ComputerSeatsManhole, ARouteThroughTheManholeEndsTheTurn)
{
    HeadlessGame game;
    Player_AI* player = nullptr;
    for (uint32_t seed = 1; seed < 40 && !player; ++seed) {
        GameSetup gameSetup;
        gameSetup.seed = seed;
        game.Start(gameSetup);
        // The first seat's wait in its start area.
        for (int64_t frame = 0; frame < HeadlessGame::kTurnFrames &&
                                game.Machine().GetWorld().Engine()->State() != TurnEngine::stateWaiting;
             ++frame)
            ASSERT_TRUE(game.Frame()) << game.Failure();
        World& world = game.Machine().GetWorld();
        if (world.GetCurrentArea() == 0 && world.Engine()->State() == TurnEngine::stateWaiting)
            player = dynamic_cast<Player_AI*>(world.CurrentPlayer());
    }
    ASSERT_NE(player, nullptr) << "no seed starts in area 0";
    const int32_t seat = game.Machine().CurrentSeat();
    player->GetActionQueue()->Clear();
    player->SetGoalArea(8);
    BrainPlayer::RouteNextHop(0, 8, player->GetAreaRoute());
    player->SetGoalState(3);
    for (int64_t frame = 0; frame < HeadlessGame::kTurnFrames && game.Machine().CurrentSeat() == seat; ++frame)
        ASSERT_TRUE(game.Frame()) << game.Failure();
    EXPECT_NE(game.Machine().CurrentSeat(), seat) << "the turn never ended: " << game.Failure();
    EXPECT_NE(game.Record().Text().find("HandleManholePick"), std::string::npos) << game.Failure();
    EXPECT_NE(game.Machine().GetWorld().Seeding().GetPlayerArea(seat), 0) << game.Failure();
}
