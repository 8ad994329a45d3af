#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Base/GameInstance.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"

namespace {

// A lap of the circuit at the running speed, with room to spare; the chase
// itself lasts longer (the show, then 20 s to answer).
constexpr int32_t kLapFrames = 1600;

}  // namespace

// A person's chase on the sample park: the villain and the person run the
// whole circuit around the area's chase start, every corner reached, and no
// walk of it ends where it starts for want of ground.
TEST(ChaseOnTheParkTest, TheRunnersGoRoundTheWholeCircuit)
{
    GameSetup gameSetup;
    gameSetup.kinds = {GameInstance::kindHuman, GameInstance::kindSmartComputer, GameInstance::kindSmartComputer,
                       GameInstance::kindSmartComputer};
    HeadlessGame game;
    game.Start(gameSetup);
    World& world = game.Machine().GetWorld();
    for (int32_t frame = 0; frame < 2000; ++frame) {
        if (world.CurrentPlayerIndex() == 0 && world.Engine() && world.Engine()->State() == TurnEngine::stateWaiting)
            break;
        ASSERT_TRUE(game.Frame()) << game.Failure();
    }
    ASSERT_EQ(world.Engine()->State(), TurnEngine::stateWaiting) << game.Failure();
    const size_t before = game.Record().Lines().size();

    const GamePoint start = world.ChaseState().start;
    world.Chase()->Start(start.x, start.y);
    std::set<int32_t> villainLegs;
    std::set<int32_t> playerLegs;
    for (int32_t frame = 0; frame < kLapFrames && world.IsChaseRunning(); ++frame) {
        ASSERT_TRUE(game.Frame()) << game.Failure();
        villainLegs.insert(world.Memory().villainCircuitLeg);
        playerLegs.insert(world.Memory().playersCircuitLeg);
    }
    EXPECT_EQ(villainLegs, (std::set<int32_t>{1, 3, 5, 7})) << game.Failure();
    EXPECT_EQ(playerLegs, (std::set<int32_t>{1, 3, 5, 7})) << game.Failure();
    const auto& lines = game.Record().Lines();
    EXPECT_TRUE(std::none_of(lines.begin() + std::ptrdiff_t(before), lines.end(), [](const std::string& line) {
        return line.find("(case 3)") != std::string::npos;
    })) << game.Failure();
}
