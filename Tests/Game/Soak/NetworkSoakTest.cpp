#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Support/HeadlessNetworkGame.h"

// Many whole four-machine games on seeds no other test plays, so that a rare
// loss of step shows before a player meets it: machines in lockstep, and
// machines that each take frames at a pace of their own, as real machines do.
// Each shard is a ctest of its own, so that the shards fill whatever cores
// the other tests leave idle.
namespace {

constexpr int32_t kGames = 200;
constexpr int32_t kShards = 40;
// Five games, both variants and four tables among them, go over TCP on the
// loopback: those whose number leaves 38 over 39.
constexpr int32_t kTcpEvery = 39;
constexpr uint32_t kFirstSeed = 41001;
// The machines step 48 ms a frame, as a slow machine does: a third of the
// frames of the other whole games, so that the soak stays cheap enough for
// the sanitizer round, and a frame time the other games do not try.
constexpr int32_t kFrameMs = 48;
// As the whole network games bound them: a turn's 90 s and the change of
// area, a hundred rounds.
constexpr int64_t kMaxFrames = 400 * ((60000 + 30000) / kFrameMs + 1000);

// The games at mixed paces, half of them rough: make test plays this many,
// make soak sets RUFKIN_MIXED_PACE_GAMES to play many more.
constexpr int32_t kMixedGames = 40;
constexpr int32_t kMixedShards = 20;
constexpr uint32_t kMixedFirstSeed = 61001;
// The same bound in moves of the shared clock, which moves for every
// machine's frame: twice as often as the fastest steady pace, 10 ms.
constexpr int64_t kMixedMaxFrames = 400 * ((60000 + 30000) / 10 * 2 + 1000);

// Game number n's set-up: both network variants, the three difficulties and
// every brain, alone or all at one table, in turn; the seed firstSeed + n.
GameSetup SoakSetup(int32_t n, uint32_t firstSeed)
{
    const int32_t variant = n % 2 == 0 ? GameInstance::variantMultiStandard : GameInstance::variantMultiTimed;
    const int32_t difficulty = (n / 2) % 3;
    static constexpr int32_t kBrains[] = {GameInstance::kindEasyComputer, GameInstance::kindMediumComputer,
                                          GameInstance::kindSmartComputer};
    const int32_t table = (n / 6) % 4;
    GameSetup setup = GameSetup::AllSeats(variant, kBrains[table % 3], difficulty, firstSeed + uint32_t(n));
    if (table == 3) {
        for (int32_t seat = 0; seat < 4; ++seat)
            setup.kinds[size_t(seat)] = kBrains[(seat + n) % 3];
    }
    return setup;
}

int32_t NetErrors(const GameRecord& record)
{
    int32_t errors = 0;
    for (const std::string& line : record.Lines())
        errors += line.rfind("log NET ERROR: ", 0) == 0;
    return errors;
}

// The game ended on every machine alike, with nothing refused; every turn
// ended with the same rules' state and every object was opened from the same
// spot.
void ExpectInStep(const HeadlessNetworkGame& game)
{
    ASSERT_FALSE(game.Record(0).Turns().empty()) << game.Failure();
    EXPECT_NE(game.Winner(0), 4) << game.Failure();
    for (int32_t i = 0; i < game.Machines(); ++i) {
        EXPECT_EQ(game.Record(i).TurnEnds(), game.Record(0).TurnEnds()) << "machine " << i;
        EXPECT_EQ(game.Winner(i), game.Winner(0)) << "machine " << i;
        EXPECT_EQ(NetErrors(game.Record(i)), 0) << "machine " << i << game.Failure();
    }
    EXPECT_EQ(game.Disagreement(), "") << game.Failure();
    EXPECT_EQ(game.Drift(), "") << game.Failure();
}

class NetworkSoak : public ::testing::TestWithParam<int32_t> {};

TEST_P(NetworkSoak, EveryMachineEndsEveryTurnAlike)
{
    // The shard's games share one park: each game reads it, none writes it.
    ParkFolder park;
    for (int32_t n = GetParam(); n < kGames; n += kShards) {
        const GameSetup setup = SoakSetup(n, kFirstSeed);
        const auto link =
            n % kTcpEvery == kTcpEvery - 1 ? HeadlessNetworkGame::Link::tcp : HeadlessNetworkGame::Link::inProcess;
        HeadlessNetworkGame game(4, link, park);
        game.SetFrameMs(kFrameMs);
        SCOPED_TRACE(setup.Describe() + (link == HeadlessNetworkGame::Link::tcp ? " over TCP" : ""));
        ASSERT_TRUE(game.Start(setup)) << game.Failure();
        ASSERT_TRUE(game.Play(kMaxFrames)) << game.Failure();
        ExpectInStep(game);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, NetworkSoak, ::testing::Range(0, kShards));

int32_t MixedGames()
{
    const char* games = std::getenv("RUFKIN_MIXED_PACE_GAMES");
    return games ? std::atoi(games) : kMixedGames;
}

class MixedPaceSoak : public ::testing::TestWithParam<int32_t> {};

TEST_P(MixedPaceSoak, MachinesOfEveryPaceEndEveryTurnAlike)
{
    ParkFolder park;
    for (int32_t n = GetParam(); n < MixedGames(); n += kMixedShards) {
        const GameSetup setup = SoakSetup(n, kMixedFirstSeed);
        HeadlessNetworkGame game(4, HeadlessNetworkGame::Link::inProcess, park);
        // Every other game has a machine that stalls and one of bursts.
        const bool rough = n % 2 == 1;
        if (rough)
            game.MixRoughPaces(setup.seed);
        else
            game.MixPaces(setup.seed);
        SCOPED_TRACE(setup.Describe() + (rough ? " at rough paces" : " at mixed paces"));
        ASSERT_TRUE(game.Start(setup)) << game.Failure();
        ASSERT_TRUE(game.Play(kMixedMaxFrames)) << game.Failure();
        ExpectInStep(game);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, MixedPaceSoak, ::testing::Range(0, kMixedShards));

}  // namespace
