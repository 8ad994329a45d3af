#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Rules/World.h"
#include "Support/GoalFixture.h"

namespace {

class PlayerAccuseGoalTest : public GoalFixture {};

// The accusation goal accuses once: a wrong accusation does not stand as the
// goal to be made again on the next frame.
TEST_F(PlayerAccuseGoalTest, TheGoalEndsWithItsAccusation)
{
    game.SeedGame();
    const int32_t wrong = (game.Seeding().Culprit() + 1) % kSuspects;
    player->SetAskedSuspect(wrong);
    player->SetGoalState(9);
    player->RunGoal();
    player->RunGoal();
    EXPECT_EQ(player->GoalState(), 0);
    const auto& calls = machine.ui.calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PlayBungledMovie " + std::to_string(wrong)), 1);
}

}  // namespace
