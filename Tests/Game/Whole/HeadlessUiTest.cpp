#include <gtest/gtest.h>

#include "AI/Player_AI.h"
#include "Rules/TimedTurnsEngine.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"

namespace {

constexpr int64_t kTurnFrames = 60000 / HeadlessGame::kFrameMs + 1000;

// A person who picks the suspect stops the turn clock until the question's
// dialog closes; the headless interface closes it at once, as its "Leave"
// does, so the clock runs again. Without that a timed turn never ends.
TEST(HeadlessUiTest, APersonWhoAsksTheSuspectHasTheTurnClockRunAgain)
{
    GameSetup setup = GameSetup::AllSeats(GameInstance::variantTimedTurns, GameInstance::kindEasyComputer, 0, 5);
    setup.kinds[0] = GameInstance::kindHuman;
    HeadlessGame game;
    game.Start(setup);
    World& world = game.Machine().GetWorld();
    for (int64_t frame = 0; frame < kTurnFrames && world.Engine()->State() != TurnEngine::stateWaiting; ++frame)
        ASSERT_TRUE(game.Frame()) << game.Failure();
    ASSERT_EQ(world.CurrentPlayerIndex(), 0);
    const auto* engine = dynamic_cast<const TimedTurnsEngine*>(world.Engine());
    ASSERT_NE(engine, nullptr);
    Player_AI& person = *dynamic_cast<Player_AI*>(world.CurrentPlayer());

    person.StopTurnClock();
    ASSERT_FALSE(engine->ClockRunning());
    game.Machine().ui.ShowAskSuspect(0, world.Seeding().AreaSuspect(world.GetCurrentArea()));
    EXPECT_TRUE(engine->ClockRunning());
    const int32_t left = person.TimeLeft();
    for (int32_t frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(game.Frame()) << game.Failure();
    EXPECT_LT(person.TimeLeft(), left);
}

}  // namespace
