#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AI/WorldPlayer.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"
#include "Support/SaveReplay.h"
#include "World/RufkinObject.h"

namespace {

using namespace SaveReplay;

// The players gone down a manhole into the area but not yet up, their
// arrival owed to their next turn, and whether each shows.
std::vector<std::pair<int32_t, bool>> PlayersBelow(HeadlessGame& game)
{
    World& world = game.Machine().GetWorld();
    std::vector<std::pair<int32_t, bool>> below;
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        auto* player = static_cast<WorldPlayer*>(world.PlayerAt(seat));
        if (player && seat != world.CurrentPlayerIndex() && player->CameByManhole() &&
            world.Seeding().GetPlayerArea(seat) == world.CurrentArea())
            below.emplace_back(seat, player->Object()->IsVisible());
    }
    return below;
}

}  // namespace

// Saved after a player went down a manhole and the hand-over built the area
// it comes up in on its next turn: it stays below, hidden, until then. The
// load's build of the area showed it standing there, and a later hand-over
// that kept the area kept it showing.
TEST(SaveManholeTransitTest, APlayerOnItsWayUpStaysHiddenAfterTheLoad)
{
    constexpr uint32_t kSeed = 6;
    constexpr size_t kTurn = 17;
    constexpr size_t kTurns = kTurn + static_cast<size_t>(kTurnsAfter);
    HeadlessGame game;
    game.Start(GameSetup::AllSeats(GameInstance::variantTimedTurns, GameInstance::kindMediumComputer, 1, kSeed));
    ASSERT_EQ(PlayWhole(game, kSeed, static_cast<int32_t>(kTurn)).turns.size(), kTurn) << game.Failure();
    const std::vector<std::pair<int32_t, bool>> below = PlayersBelow(game);
    ASSERT_EQ(below, (std::vector<std::pair<int32_t, bool>>{{0, false}}));
    const WholeGame whole = PlayWhole(game, kSeed, static_cast<int32_t>(kTurns));
    ASSERT_EQ(whole.turns.size(), kTurns) << game.Failure();

    HeadlessGame loaded;
    ASSERT_TRUE(LoadAt(loaded, Bytes(whole.turns[kTurn - 1].state), kTurn, kSeed)) << loaded.Failure();
    EXPECT_EQ(PlayersBelow(loaded), below);
    EXPECT_EQ(FirstDifference(whole, kTurn, kSeed), 0);
}
