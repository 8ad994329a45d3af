#include <gtest/gtest.h>

#include <optional>

#include "Base/GameInstance.h"
#include "Rules/SavedGameExtension.h"
#include "Support/HeadlessGame.h"
#include "Support/SaveReplay.h"

using namespace SaveReplay;

// A player's idle line comes at its first fidget after 15 s of standing
// idle, and the turn waits while it plays. A game saved at a hand-over to a
// person who has stood idle 10 s (who read the dialogs of its last turn, in
// the program's interface) plays the line at the same frame once loaded, and
// the turn goes on alike: a load that started the count afresh played the
// turn without it.
TEST(SaveIdleTest, AnIdleLineDueAfterTheLoadComesAsInTheWholeGame)
{
    constexpr uint32_t kSeed = 2;
    constexpr size_t kTurn = 12;
    constexpr int32_t kLongIdleMs = 10000;
    GameSetup setup = GameSetup::AllSeats(GameInstance::variantTimedTurns, GameInstance::kindMediumComputer, 0, kSeed);
    setup.kinds[0] = GameInstance::kindHuman;
    WholeGame whole;
    {
        HeadlessGame game(HeadlessGame::Types::packs, HeadlessGame::Interface::real);
        game.SeatPerson(0);
        game.Start(setup);
        whole = PlayWhole(game, kSeed, static_cast<int32_t>(kTurn + kTurnsAfter));
        ASSERT_EQ(whole.turns.size(), kTurn + kTurnsAfter) << game.Failure();
    }
    const std::optional<SavedGameExtension> record = RecordAt(whole.turns, kTurn);
    ASSERT_TRUE(record && record->idle);
    const size_t next = static_cast<size_t>(whole.turns[kTurn].seat);
    ASSERT_GE((*record->idle)[next].idleMs, kLongIdleMs)
        << "the next player has not stood idle long: pick another end of turn";
    EXPECT_EQ(FirstDifference(whole, kTurn, kSeed), 0);
}
