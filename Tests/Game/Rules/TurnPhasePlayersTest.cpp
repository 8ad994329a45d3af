#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rules/TurnEngine.h"
#include "Support/LogCapture.h"
#include "Support/PlayerGame.h"

namespace {

// The phase machine over real players: a human at seat 0 and a computer at
// seat 1 of a seeded Standard game, frame by frame through the World's own
// update, each turn ended by its spent budget.
class TurnPhasesWithPlayers : public ::testing::Test, public PlayerGame {};

TEST_F(TurnPhasesWithPlayers, TurnsPassBetweenAHumanAndAComputer)
{
    machine.settings.helpHints = false;
    machine.ui.answerAtOnce = true;
    Start({GameInstance::kindHuman, GameInstance::kindSmartComputer});
    world.SetNextArea(world.CurrentArea());
    world.SetCurrentArea(kNoArea);
    TurnEngine& engine = *world.Engine();

    LogCapture log;
    std::vector<int32_t> states{engine.State()};
    std::vector<int32_t> seats{world.CurrentPlayerIndex()};
    for (int32_t frame = 0; frame < 200 && seats.size() < 4; ++frame) {
        world.Update();
        // A visible computer player runs the action queue in its own
        // update; here the test runs it in the player's place.
        const WorldPlayer* current = world.CurrentPlayer();
        if (current && current->HasBrain() && world.IsActionQueueBusy())
            world.RunActionQueue();
        if (engine.State() != states.back())
            states.push_back(engine.State());
        if (world.CurrentPlayerIndex() != seats.back())
            seats.push_back(world.CurrentPlayerIndex());
        if (engine.State() == TurnEngine::stateWaiting)
            engine.SetState(TurnEngine::stateBudgetSpent);
    }
    EXPECT_EQ(seats, (std::vector<int32_t>{0, 1, 0, 1}));
    ASSERT_GE(states.size(), 9u);
    EXPECT_EQ(std::vector<int32_t>(states.begin(), states.begin() + 9),
              (std::vector<int32_t>{3, 2, 6, 0, 1, 2, 6, 0, 1}))
        << "the spent budget (5) is assigned and left within one frame";
    const std::string text = log.Text();
    EXPECT_NE(text.find("Truly ending turn\n"), std::string::npos);
    EXPECT_NE(text.find("ASKING PLAYER TO ASSIGN WHEEL OF CHAOS\n"), std::string::npos);
    EXPECT_EQ(Player(0)->MovePoints(), 3);
}

}  // namespace
