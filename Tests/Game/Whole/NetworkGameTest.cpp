#include <gtest/gtest.h>

#include <tuple>

#include "Support/HeadlessNetworkGame.h"

namespace {

// A turn's bound, as the single-machine games count it: a timed turn lasts
// its 60 s, a turn of points ends well within that, with room for the area
// change, the synch and the wait for every machine's ready.
constexpr int64_t kTurnFrames = 60000 / HeadlessNetworkGame::kFrameMs + 1000;
// A hundred rounds: far more than a game takes.
constexpr int32_t kTurns = 400;

// The game ended on every machine with the same winner; every machine ended
// the same turns, in seat order, each within a turn's bound, with the same
// rules' state at each.
void ExpectOneGame(const HeadlessNetworkGame& game, int32_t seats)
{
    const auto& turns = game.Record(0).Turns();
    ASSERT_FALSE(turns.empty()) << game.Failure();
    int64_t lastFrame = 0;
    for (size_t turn = 0; turn < turns.size(); ++turn) {
        EXPECT_EQ(turns[turn].seat, int32_t(turn) % seats) << "turn " << turn + 1 << ": " << game.Failure();
        EXPECT_LE(turns[turn].frame - lastFrame, kTurnFrames) << "turn " << turn + 1;
        lastFrame = turns[turn].frame;
    }
    const int32_t winner = game.Winner(0);
    EXPECT_NE(winner, 4) << game.Failure();
    for (int32_t i = 1; i < game.Machines(); ++i) {
        EXPECT_EQ(game.Record(i).TurnEnds(), game.Record(0).TurnEnds()) << "machine " << i;
        EXPECT_EQ(game.Winner(i), winner) << "machine " << i;
    }
    EXPECT_EQ(game.Disagreement(), "") << game.Failure();
}

}  // namespace

// A host and three clients over the in-process network, each machine's seat
// played by a computer player of its own: the network variants play to one
// end on every machine.
class NetworkGameTest : public ::testing::TestWithParam<std::tuple<int32_t, int32_t, int32_t, uint32_t>> {};

TEST_P(NetworkGameTest, FourMachinesPlayOneGame)
{
    const auto [variant, kind, difficulty, seed] = GetParam();
    HeadlessNetworkGame game(4);
    ASSERT_TRUE(game.Start(GameSpec::AllSeats(variant, kind, difficulty, seed))) << game.Failure();
    ASSERT_TRUE(game.Play(kTurns * kTurnFrames)) << game.Failure();
    ExpectOneGame(game, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Games, NetworkGameTest,
    ::testing::Values(
        std::make_tuple(GameInstance::variantMultiStandard, GameInstance::kindSmartComputer, 1, 47u),
        std::make_tuple(GameInstance::variantMultiStandard, GameInstance::kindMediumComputer, 2, 11u),
        std::make_tuple(GameInstance::variantMultiStandard, GameInstance::kindEasyComputer, 0, 29u),
        std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindSmartComputer, 1, 47u),
        std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindMediumComputer, 2, 11u),
        std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindEasyComputer, 0, 29u)));

// A host and one client over TCP on 127.0.0.1; the host also drives the
// computer players of seats 2 and 3.
TEST(NetworkGameOverTcp, TwoMachinesPlayOneGame)
{
    HeadlessNetworkGame game(2, HeadlessNetworkGame::Link::tcp);
    ASSERT_TRUE(game.Start(GameSpec::AllSeats(GameInstance::variantMultiStandard, GameInstance::kindSmartComputer, 1,
                                              47)))
        << game.Failure();
    ASSERT_TRUE(game.Play(kTurns * kTurnFrames)) << game.Failure();
    ExpectOneGame(game, 4);
}
