#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AI/AreaRoute.h"
#include "AI/Mobile_AI.h"
#include "AI/WorldPlayer.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"
#include "Support/SaveReplay.h"

namespace {

using namespace SaveReplay;

// Each seat whose computer player holds areas it means to cross, with them.
std::vector<std::pair<int32_t, AreaRoute>> RoutesHeld(HeadlessGame& game)
{
    World& world = game.Machine().GetWorld();
    std::vector<std::pair<int32_t, AreaRoute>> routes;
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        auto* player = static_cast<WorldPlayer*>(world.PlayerAt(seat));
        if (player && player->Mobile()->GetAreaRoute().GetCount() != 0)
            routes.emplace_back(seat, player->Mobile()->GetAreaRoute());
    }
    return routes;
}

}  // namespace

// Saved while a computer player holds a route chosen in an earlier turn: it
// takes its next step from that route on a later turn. The load started the
// route empty, so the player chose another way there (a manhole for a sign)
// and the game went otherwise from then on.
TEST(SaveRouteTest, ARouteChosenInAnEarlierTurnIsFollowedAfterTheLoad)
{
    constexpr uint32_t kSeed = 28;
    constexpr size_t kTurn = 80;
    // The route's next step comes four turns later.
    constexpr int32_t kAfter = 6;
    HeadlessGame game;
    game.Start(GameSetup::AllSeats(GameInstance::variantTimedTurns, GameInstance::kindEasyComputer, 2, kSeed));
    ASSERT_EQ(PlayWhole(game, kSeed, static_cast<int32_t>(kTurn)).turns.size(), kTurn) << game.Failure();
    const std::vector<std::pair<int32_t, AreaRoute>> routes = RoutesHeld(game);
    ASSERT_FALSE(routes.empty()) << "no computer player holds a route: pick another game";
    const WholeGame whole = PlayWhole(game, kSeed, static_cast<int32_t>(kTurn) + kAfter);
    ASSERT_EQ(whole.turns.size(), kTurn + static_cast<size_t>(kAfter)) << game.Failure();

    HeadlessGame loaded;
    ASSERT_TRUE(LoadAt(loaded, Bytes(whole.turns[kTurn - 1].state), kTurn, kSeed)) << loaded.Failure();
    EXPECT_EQ(RoutesHeld(loaded), routes);
    EXPECT_EQ(FirstDifference(whole, kTurn, kSeed, kAfter), 0);
}
