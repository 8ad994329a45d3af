#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "AI/WorldPlayer.h"
#include "Net/NetPacket.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/HeadlessNetworkGame.h"
#include "Support/NetworkPerson.h"
#include "World/WalkGrid.h"

namespace {

// A turn's bound: a timed turn lasts its 60 s and the fun wheel's largest
// bonus of 30 s, a turn of points ends well within that, with room for the
// area change, the spins, the synch and the wait for every machine's ready.
constexpr int64_t kTurnFrames = (60000 + 30000) / HeadlessNetworkGame::kFrameMs + 1000;
// A hundred rounds: far more than a game takes.
constexpr int32_t kTurns = 400;
// The same bound when the machines take frames of their own lengths, the
// fastest steady one 10 ms: the clock moves for every machine's frame.
constexpr int64_t kMixedTurnFrames = (60000 + 30000) / 10 * 2 + 1000;

int32_t NetErrors(const GameRecord& record)
{
    int32_t errors = 0;
    for (const std::string& line : record.Lines())
        errors += line.rfind("log NET ERROR: ", 0) == 0;
    return errors;
}

// The game ended on every machine with the same winner and nothing refused;
// every machine ended the same turns, in seat order (a seat plays again only
// when the fun wheel grants it an extra turn), each within a turn's bound,
// with the same rules' state at each; every object was opened from the same
// spot on every machine.
void ExpectOneGame(const HeadlessNetworkGame& game, int32_t seats, int64_t turnFrames = kTurnFrames)
{
    const auto& turns = game.Record(0).Turns();
    ASSERT_FALSE(turns.empty()) << game.Failure();
    int64_t lastFrame = 0;
    int32_t seat = 0;
    for (size_t turn = 0; turn < turns.size(); ++turn) {
        if (turn > 0 && turns[turn].seat != seat)
            seat = (seat + 1) % seats;
        EXPECT_EQ(turns[turn].seat, seat) << "turn " << turn + 1 << ": " << game.Failure();
        EXPECT_LE(turns[turn].frame - lastFrame, turnFrames) << "turn " << turn + 1;
        lastFrame = turns[turn].frame;
    }
    const int32_t winner = game.Winner(0);
    EXPECT_NE(winner, 4) << game.Failure();
    for (int32_t i = 1; i < game.Machines(); ++i) {
        EXPECT_EQ(game.Record(i).TurnEnds(), game.Record(0).TurnEnds()) << "machine " << i;
        EXPECT_EQ(game.Winner(i), winner) << "machine " << i;
    }
    for (int32_t i = 0; i < game.Machines(); ++i)
        EXPECT_EQ(NetErrors(game.Record(i)), 0) << "machine " << i;
    EXPECT_EQ(game.Disagreement(), "") << game.Failure();
    EXPECT_EQ(game.Drift(), "") << game.Failure();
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
    ASSERT_TRUE(game.Start(GameSetup::AllSeats(variant, kind, difficulty, seed))) << game.Failure();
    ASSERT_TRUE(game.Play(kTurns * kTurnFrames)) << game.Failure();
    ExpectOneGame(game, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Games, NetworkGameTest,
    ::testing::Values(std::make_tuple(GameInstance::variantMultiStandard, GameInstance::kindSmartComputer, 1, 47u),
                      std::make_tuple(GameInstance::variantMultiStandard, GameInstance::kindMediumComputer, 2, 11u),
                      std::make_tuple(GameInstance::variantMultiStandard, GameInstance::kindEasyComputer, 0, 29u),
                      std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindSmartComputer, 1, 47u),
                      std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindMediumComputer, 2, 11u),
                      std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindEasyComputer, 0, 29u),
                      // Games whose computer players take the manhole, often more than once
                      // in a turn: every machine must follow each trip alike.
                      std::make_tuple(GameInstance::variantMultiStandard, GameInstance::kindEasyComputer, 0, 1009u),
                      std::make_tuple(GameInstance::variantMultiStandard, GameInstance::kindMediumComputer, 0, 1025u),
                      std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindEasyComputer, 2, 1011u),
                      std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindEasyComputer, 2, 1032u),
                      std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindSmartComputer, 1, 1033u),
                      std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindEasyComputer, 2, 1056u),
                      std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindEasyComputer, 2, 1058u),
                      // A player moves through a sign while a non-current player stands in
                      // the area it enters: every machine must place both alike.
                      std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindSmartComputer, 1, 13012u)),
    GameSetup::CaseParamName);

// Four machines that each take frames of their own length, as real machines
// do: a fast, a middling and a slow one, and one whose frame time wanders,
// the host each of them in turn. What one decides, the others follow alike.
class NetworkGameMixedPace : public ::testing::TestWithParam<GameSetup::Case> {};

TEST_P(NetworkGameMixedPace, MachinesOfEveryPacePlayOneGame)
{
    const auto [variant, kind, difficulty, seed] = GetParam();
    HeadlessNetworkGame game(4);
    game.MixPaces(seed);
    ASSERT_TRUE(game.Start(GameSetup::AllSeats(variant, kind, difficulty, seed))) << game.Failure();
    ASSERT_TRUE(game.Play(kTurns * kMixedTurnFrames)) << game.Failure();
    ExpectOneGame(game, 4, kMixedTurnFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Games, NetworkGameMixedPace,
    ::testing::Values(std::make_tuple(GameInstance::variantMultiStandard, GameInstance::kindEasyComputer, 0, 61001u),
                      std::make_tuple(GameInstance::variantMultiStandard, GameInstance::kindSmartComputer, 1, 61010u),
                      std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindMediumComputer, 2, 61011u),
                      std::make_tuple(GameInstance::variantMultiTimed, GameInstance::kindEasyComputer, 1, 61380u)),
    GameSetup::CaseParamName);

// The same with a machine that stalls and one whose frames come in bursts:
// a game in which a follower once opened an object from where its player
// stood before the walk to it had begun.
TEST(NetworkGameRoughPace, MachinesThatStallOrBurstPlayOneGame)
{
    constexpr uint32_t kSeed = 90558;
    HeadlessNetworkGame game(4);
    game.MixRoughPaces(kSeed);
    ASSERT_TRUE(
        game.Start(GameSetup::AllSeats(GameInstance::variantMultiTimed, GameInstance::kindEasyComputer, 2, kSeed)))
        << game.Failure();
    ASSERT_TRUE(game.Play(kTurns * kMixedTurnFrames)) << game.Failure();
    ExpectOneGame(game, 4, kMixedTurnFrames);
}

// A person plays seat 1 at a client of steady 16 ms frames, among machines
// that stall or come in bursts: while its player walks to an object the person clicks the
// floor where it stood a moment before, where a slower machine's player may
// still be, then the object again. Every machine's player walks where the
// person's did and opens each object from the same spot.
TEST(NetworkGamePerson, ClicksTheFloorAgainWhileWalkingAndOpensObjects)
{
    constexpr int32_t kPersonTurns = 6;
    GameSetup gameSetup = GameSetup::AllSeats(GameInstance::variantMultiTimed, GameInstance::kindSmartComputer, 1, 7);
    gameSetup.kinds[1] = GameInstance::kindHuman;
    HeadlessNetworkGame game(4);
    game.MixRoughPaces(gameSetup.seed);
    ASSERT_TRUE(game.Start(gameSetup)) << game.Failure();
    NetworkPerson person(game.Machine(1));
    game.SetInput(1, [&person] { person.Act(); });
    for (int64_t frame = 0; frame < kPersonTurns * 4 * kMixedTurnFrames && person.Turns() <= kPersonTurns; ++frame)
        ASSERT_TRUE(game.Frame()) << game.Failure();
    EXPECT_GT(person.Turns(), kPersonTurns) << game.Failure();
    EXPECT_GT(person.FloorClicks(), 0);
    EXPECT_GT(person.ObjectClicks(), person.FloorClicks());
    for (int32_t i = 0; i < game.Machines(); ++i)
        EXPECT_EQ(NetErrors(game.Record(i)), 0) << "machine " << i << game.Failure();
    EXPECT_EQ(game.Disagreement(), "") << game.Failure();
    EXPECT_EQ(game.Drift(), "") << game.Failure();
}

// Three machines of different brains, the host also driving the computer
// player of seat 3, in each network variant.
TEST(NetworkGameMixed, ThreeMachinesAndTheHostsComputerPlayOneGame)
{
    for (const int32_t variant : {GameInstance::variantMultiStandard, GameInstance::variantMultiTimed}) {
        GameSetup gameSetup;
        gameSetup.variant = variant;
        gameSetup.kinds = {GameInstance::kindEasyComputer, GameInstance::kindSmartComputer,
                           GameInstance::kindMediumComputer, GameInstance::kindSmartComputer};
        gameSetup.seed = 5;
        HeadlessNetworkGame game(3);
        ASSERT_TRUE(game.Start(gameSetup)) << game.Failure();
        ASSERT_TRUE(game.Play(kTurns * kTurnFrames)) << game.Failure();
        ExpectOneGame(game, 4);
    }
}

// A host and one client over TCP on 127.0.0.1; the host also drives the
// computer players of seats 2 and 3.
TEST(NetworkGameOverTcp, TwoMachinesPlayOneGame)
{
    HeadlessNetworkGame game(2, HeadlessNetworkGame::Link::tcp);
    ASSERT_TRUE(
        game.Start(GameSetup::AllSeats(GameInstance::variantMultiStandard, GameInstance::kindSmartComputer, 1, 47)))
        << game.Failure();
    ASSERT_TRUE(game.Play(kTurns * kTurnFrames)) << game.Failure();
    ExpectOneGame(game, 4);
}

namespace {

// Plays on until seat is the current one on every machine that plays.
void PlayUntilSeat(HeadlessNetworkGame& game, int32_t seat)
{
    for (int64_t frame = 0; frame < kTurns * kTurnFrames; ++frame) {
        bool all = true;
        for (int32_t i = 0; i < game.Machines(); ++i)
            all = all && (!game.Playing(i) || game.Machine(i).CurrentSeat() == seat);
        if (all)
            return;
        ASSERT_TRUE(game.Frame()) << game.Failure();
    }
    FAIL() << "seat " << seat << " never played: " << game.Failure();
}

}  // namespace

// A client that leaves in the middle of its own turn, or of another's, or
// falls silent: its seat is dropped on every machine once, its turn (when it
// was current) ends there without a synch, and the other three play on to
// one end, skipping the empty seat.
class NetworkGameLeaving : public ::testing::TestWithParam<std::tuple<const char*, int32_t, bool>> {};

TEST_P(NetworkGameLeaving, TheOthersPlayOnToOneEnd)
{
    const auto [name, current, silent] = GetParam();
    HeadlessNetworkGame game(4);
    ASSERT_TRUE(
        game.Start(GameSetup::AllSeats(GameInstance::variantMultiTimed, GameInstance::kindSmartComputer, 1, 47)))
        << game.Failure();
    ASSERT_TRUE(game.PlayTurns(4, 4 * kTurnFrames)) << game.Failure();
    PlayUntilSeat(game, current);
    for (int32_t frame = 0; frame < 60; ++frame)
        ASSERT_TRUE(game.Frame());
    const int32_t dropsBefore = game.Record(0).TurnEnds();
    if (silent)
        game.Vanish(2);
    else
        game.Leave(2);
    ASSERT_TRUE(game.Play(kTurns * kTurnFrames)) << game.Failure();

    const int32_t winner = game.Winner(0);
    EXPECT_NE(winner, 4) << game.Failure();
    EXPECT_NE(winner, 2) << game.Failure();
    for (int32_t i : {0, 1, 3}) {
        EXPECT_EQ(game.Winner(i), winner) << "machine " << i;
        EXPECT_EQ(game.Record(i).TurnEnds(), game.Record(0).TurnEnds()) << "machine " << i;
        EXPECT_EQ(NetErrors(game.Record(i)), 0) << "machine " << i << ": " << game.Failure();
        const auto& chat = game.Machine(i).ui.chat;
        EXPECT_EQ(std::count(chat.begin(), chat.end(), "P2 HAS BEEN DROPPED"), 1) << "machine " << i;
    }
    // After the drop no turn of seat 2 ends.
    const auto& turns = game.Record(0).Turns();
    for (size_t turn = size_t(dropsBefore) + 1; turn < turns.size(); ++turn)
        EXPECT_NE(turns[turn].seat, 2) << "turn " << turn + 1;
    EXPECT_EQ(game.Disagreement(), "") << game.Failure();
    EXPECT_EQ(game.Drift(), "") << game.Failure();
}

INSTANTIATE_TEST_SUITE_P(Ways, NetworkGameLeaving,
                         ::testing::Values(std::make_tuple("InItsTurn", 2, false),
                                           std::make_tuple("InAnotherTurn", 3, false),
                                           std::make_tuple("SilentInItsTurn", 2, true)),
                         [](const auto& info) { return std::string(std::get<0>(info.param)); });

// A host that leaves, or falls silent: every client notices, shows why, and
// its game stops; nothing crashes.
class NetworkGameHostLeaving : public ::testing::TestWithParam<bool> {};

TEST_P(NetworkGameHostLeaving, EveryClientStops)
{
    const bool silent = GetParam();
    HeadlessNetworkGame game(4);
    ASSERT_TRUE(
        game.Start(GameSetup::AllSeats(GameInstance::variantMultiTimed, GameInstance::kindMediumComputer, 1, 5)))
        << game.Failure();
    ASSERT_TRUE(game.PlayTurns(3, 3 * kTurnFrames)) << game.Failure();
    if (silent)
        game.Vanish(0);
    else
        game.Leave(0);
    // Silence is noticed after the transport's ten seconds.
    ASSERT_TRUE(game.Play(10000 / HeadlessNetworkGame::kFrameMs + 100)) << game.Failure();
    for (int32_t i = 1; i < 4; ++i) {
        const auto& chat = game.Machine(i).ui.chat;
        const char* line = silent ? "SESSION LOST" : "HOST HAS LEFT GAME";
        EXPECT_NE(std::find(chat.begin(), chat.end(), line), chat.end()) << "machine " << i << ": " << game.Failure();
        EXPECT_EQ(game.Winner(i), 4) << "machine " << i;
        EXPECT_EQ(game.Machine(i).network->GetPhase(), NetSession::Phase::idle) << "machine " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, NetworkGameHostLeaving, ::testing::Bool());

namespace {

std::vector<uint8_t> Event(int32_t type, int32_t a = -1, int32_t b = -1, int32_t c = -1, int32_t d = -1, int32_t e = -1)
{
    return NetPacket::EncodeEvent(GameEvent{type, a, b, c, d, e});
}

// What a hostile client sends the host outside its turn: broken packets and
// events it may not send now. None of them is held in the queue.
std::vector<std::vector<uint8_t>> OutOfTurn(int32_t hostId)
{
    std::vector<uint8_t> chat(20, 'x');
    chat[0] = NetPacket::typeChat;
    return {{GameEvent::typePlayerGotoPoint},            // shorter than its type
            {44, 1, 2, 3, 4},                            // a type never sent
            chat,                                        // chat of no size, without its NUL
            NetPacket::EncodeSlotInfo({1, 3, 99, "X"}),  // session news from a client
            Event(NetPacket::typeClaim, 0, 0, hostId),   // a claim in the host's name
            Event(GameEvent::typePlayerDropped, 0),      // the drop of another seat
            Event(GameEvent::typePlayerTime, 99999),     // the clock of another seat's turn
            Event(GameEvent::typeAssignChaosSpin, 0),
            Event(GameEvent::typeFunWheelResult, 3),
            Event(GameEvent::typeSetSnacks, 6, 2),
            Event(GameEvent::typeDynamicAreaSeed, 0, 0, 0, 0, 2),
            Event(GameEvent::typeAskCurrentSuspect, 1, 3),
            Event(GameEvent::typePhantomResult, 1, 4)};
}

// What it sends in its own turn: arguments outside their domains.
std::vector<std::vector<uint8_t>> BadArguments()
{
    return {Event(GameEvent::typeAssignChaosSpin, 7),
            Event(GameEvent::typeFunWheelResult, 50),
            Event(GameEvent::typeChaosWheelResult, 0, -3),
            Event(GameEvent::typeSetSnacks, 3, 9),
            Event(GameEvent::typeDynamicAreaSeed, 0, 0, 0, 12, 2),
            Event(GameEvent::typeMpWindowOpen, 5, 0),
            Event(GameEvent::typeAskCurrentSuspect, 1, 9),
            Event(GameEvent::typePhantomResult, 1, 12),
            Event(GameEvent::typePlayerGotoPoint, 0, 0, -90000, -90000)};
}

}  // namespace

// A client that sends broken packets and events out of its turn, or with
// arguments out of range in its turn, in the middle of a game: each is
// logged once with "NET ERROR: " where it arrives and dropped, and every
// machine plays exactly the game that it plays without them.
TEST(NetworkGameHostileClient, ChangesNothing)
{
    const GameSetup gameSetup =
        GameSetup::AllSeats(GameInstance::variantMultiTimed, GameInstance::kindSmartComputer, 1, 47);
    HeadlessNetworkGame clean(4);
    ASSERT_TRUE(clean.Start(gameSetup)) << clean.Failure();
    ASSERT_TRUE(clean.Play(kTurns * kTurnFrames)) << clean.Failure();

    HeadlessNetworkGame game(4);
    ASSERT_TRUE(game.Start(gameSetup)) << game.Failure();
    NetSession& hostile = *game.Machine(2).network;
    const int32_t hostId = game.Machine(0).network->GetOwnId();
    const int32_t clientId = game.Machine(1).network->GetOwnId();
    size_t sent = 0;
    const auto send = [&](int32_t to, const std::vector<std::vector<uint8_t>>& packets) {
        for (const std::vector<uint8_t>& bytes : packets)
            hostile.SendPacket(to, bytes.data(), bytes.size());
        sent += packets.size();
    };
    ASSERT_TRUE(game.PlayTurns(1, kTurnFrames)) << game.Failure();
    send(hostId, OutOfTurn(hostId));
    // Straight to another client, as though the host had passed it on: the
    // host's transport stops them.
    send(clientId, {Event(GameEvent::typePhantomResult, 1, 4), Event(GameEvent::typeAllReady)});
    PlayUntilSeat(game, 2);
    for (int32_t frame = 0; frame < 100; ++frame)
        ASSERT_TRUE(game.Frame());
    ASSERT_EQ(game.Machine(0).CurrentSeat(), 2);
    send(hostId, BadArguments());
    ASSERT_TRUE(game.Play(kTurns * kTurnFrames)) << game.Failure();

    EXPECT_EQ(NetErrors(game.Record(0)), int32_t(sent)) << game.Failure();
    for (int32_t i = 0; i < 4; ++i) {
        if (i > 0) {
            EXPECT_EQ(NetErrors(game.Record(i)), 0) << "machine " << i;
        }
        EXPECT_EQ(game.Winner(i), clean.Winner(i)) << "machine " << i;
        const auto& mine = game.Record(i).Turns();
        const auto& theirs = clean.Record(i).Turns();
        ASSERT_EQ(mine.size(), theirs.size()) << "machine " << i;
        for (size_t turn = 0; turn < mine.size(); ++turn) {
            EXPECT_EQ(mine[turn].frame, theirs[turn].frame) << "machine " << i << " turn " << turn + 1;
            EXPECT_EQ(mine[turn].state, theirs[turn].state) << "machine " << i << " turn " << turn + 1;
        }
    }
    EXPECT_EQ(game.Drift(), "") << game.Failure();
}

namespace {

// End-of-turn synch streams that no honest machine writes for seat 2: noise,
// zeros, the header alone (the rest cut off), and another seat's header.
std::vector<std::vector<uint8_t>> BadEndTurns(uint32_t idum)
{
    std::vector<uint8_t> noise(NetPacket::kSynchSize);
    uint32_t draw = 12345;
    for (uint8_t& byte : noise) {
        draw = draw * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(draw >> 16);
    }
    const auto header = [idum](uint32_t seat) {
        std::vector<uint8_t> bytes(8);
        for (int i = 0; i < 4; ++i) {
            bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(idum >> (8 * i));
            bytes[static_cast<size_t>(4 + i)] = static_cast<uint8_t>(seat >> (8 * i));
        }
        return bytes;
    };
    std::vector<std::vector<uint8_t>> packets;
    for (const std::vector<uint8_t>& synch :
         {noise, std::vector<uint8_t>(NetPacket::kSynchSize, 0), header(2), header(1)})
        packets.push_back(NetPacket::EncodeEvent(GameEvent{GameEvent::typeEndTurn}, synch));
    return packets;
}

}  // namespace

// The seat in turn sends ends of turn whose synch stream does not read: the
// host refuses each once with "NET ERROR: " and passes none on, the turn
// stays with the seat, and every machine plays exactly the game it plays
// without them.
TEST(NetworkGameHostileClient, BadEndsOfTurnAreRefusedOnTheHost)
{
    const GameSetup gameSetup =
        GameSetup::AllSeats(GameInstance::variantMultiStandard, GameInstance::kindSmartComputer, 1, 47);
    HeadlessNetworkGame clean(4);
    ASSERT_TRUE(clean.Start(gameSetup)) << clean.Failure();
    ASSERT_TRUE(clean.Play(kTurns * kTurnFrames)) << clean.Failure();

    HeadlessNetworkGame game(4);
    ASSERT_TRUE(game.Start(gameSetup)) << game.Failure();
    PlayUntilSeat(game, 2);
    for (int32_t frame = 0; frame < 100; ++frame)
        ASSERT_TRUE(game.Frame());
    ASSERT_EQ(game.Machine(0).CurrentSeat(), 2);
    const std::vector<std::vector<uint8_t>> packets = BadEndTurns(game.Machine(2).random.State());
    NetSession& hostile = *game.Machine(2).network;
    for (const std::vector<uint8_t>& bytes : packets)
        hostile.SendPacket(game.Machine(0).network->GetOwnId(), bytes.data(), bytes.size());
    for (int32_t frame = 0; frame < 10; ++frame)
        ASSERT_TRUE(game.Frame());
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(game.Machine(i).CurrentSeat(), 2) << "machine " << i;
    ASSERT_TRUE(game.Play(kTurns * kTurnFrames)) << game.Failure();

    EXPECT_EQ(NetErrors(game.Record(0)), int32_t(packets.size())) << game.Failure();
    for (int32_t i = 0; i < 4; ++i) {
        if (i > 0) {
            EXPECT_EQ(NetErrors(game.Record(i)), 0) << "machine " << i;
        }
        EXPECT_EQ(game.Winner(i), clean.Winner(i)) << "machine " << i;
        const auto& mine = game.Record(i).Turns();
        const auto& theirs = clean.Record(i).Turns();
        ASSERT_EQ(mine.size(), theirs.size()) << "machine " << i;
        for (size_t turn = 0; turn < mine.size(); ++turn)
            EXPECT_EQ(mine[turn].state, theirs[turn].state) << "machine " << i << " turn " << turn + 1;
    }
    EXPECT_EQ(game.Disagreement(), "") << game.Failure();
    EXPECT_EQ(game.Drift(), "") << game.Failure();
}

namespace {

// What the machines show of the game after a frame: for each, the turn's
// seat and state, the events it holds back, and each player's place, motion
// and time left.
std::string Snapshot(HeadlessNetworkGame& game)
{
    std::string text;
    for (int32_t i = 0; i < game.Machines(); ++i) {
        World& world = game.Machine(i).GetWorld();
        text += "| " + std::to_string(game.Machine(i).CurrentSeat()) + " " +
                std::to_string(world.Engine() ? world.Engine()->State() : -1) + " waiting " +
                std::to_string(world.EventQueue().GetCount());
        for (int32_t seat = 0; seat < 4; ++seat) {
            if (auto* player = static_cast<WorldPlayer*>(world.PlayerAt(seat)))
                text += " " + std::to_string(player->Object()->GetX()) + "," +
                        std::to_string(player->Object()->GetY()) + "," + std::to_string(player->MotionState()) + "," +
                        std::to_string(player->TimeLeft());
        }
    }
    return text;
}

// Seat 2's machine sends the host a pick of an object that does not exist
// (hostile) or nothing, as soon as the host plays a sequence of seat 2's
// player with no event waiting: a pick waits for the sequence to end. The
// snapshots of every frame from then until two more turns ended.
std::vector<std::string> PlayPastAPick(HeadlessNetworkGame& game, bool hostile)
{
    std::vector<std::string> frames;
    World& host = game.Machine(0).GetWorld();
    int32_t lastTurn = -1;
    for (int64_t frame = 0; lastTurn < 0 || game.Record(0).TurnEnds() < lastTurn; ++frame) {
        if (frame >= 4 * kTurnFrames || !game.Frame())
            break;
        if (lastTurn < 0 && game.Record(0).TurnEnds() >= 1 && game.Machine(0).CurrentSeat() == 2 &&
            host.IsActionQueueBusy() && host.EventQueue().IsEmpty()) {
            const std::vector<uint8_t> pick = Event(GameEvent::typeObjectPick, 99, 0);
            if (hostile)
                game.Machine(2).network->SendPacket(game.Machine(0).network->GetOwnId(), pick.data(), pick.size());
            lastTurn = game.Record(0).TurnEnds() + 2;
        }
        if (lastTurn >= 0)
            frames.push_back(Snapshot(game));
    }
    return frames;
}

}  // namespace

// The seat in turn picks an object that does not exist while the host still
// plays its player's sequence: the host refuses it at once rather than
// holding it, with the honest events behind it, until the sequence ends.
// Every machine shows, frame by frame, what it shows in the same game
// without it.
TEST(NetworkGameHostileClient, ABadPickHoldsNothingBack)
{
    const GameSetup gameSetup =
        GameSetup::AllSeats(GameInstance::variantMultiTimed, GameInstance::kindSmartComputer, 1, 47);
    HeadlessNetworkGame clean(4);
    ASSERT_TRUE(clean.Start(gameSetup)) << clean.Failure();
    const std::vector<std::string> expected = PlayPastAPick(clean, false);
    ASSERT_GT(clean.Record(0).TurnEnds(), 2) << clean.Failure();

    HeadlessNetworkGame game(4);
    ASSERT_TRUE(game.Start(gameSetup)) << game.Failure();
    const std::vector<std::string> frames = PlayPastAPick(game, true);
    for (size_t frame = 0; frame < frames.size() && frame < expected.size(); ++frame)
        ASSERT_EQ(frames[frame], expected[frame]) << "frame " << frame << " after the pick";
    EXPECT_EQ(frames.size(), expected.size());
    EXPECT_EQ(NetErrors(game.Record(0)), 1) << game.Failure();
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(NetErrors(game.Record(i)), 0) << "machine " << i;
}

// Seat 1's time runs out while its goal runs, and the end-of-turn synch
// brings that goal to every machine. An area unloaded before the seat's
// next turn clears it, so the game puts it back on every machine as seat 0's
// turn ends: the manhole, which the machine that does not decide for the
// seat would walk at once to a destination left by another seat's trip. The
// seat's next turn passes through the same areas on every machine, and the
// machines go on ending their turns alike.
TEST(NetworkGameTimedOut, AGoalLeftFromTheLastTurnRunsOnlyWhereTheSeatIsDecided)
{
    constexpr int32_t kSeat = 1;
    constexpr int32_t kManholeGoal = 5;
    const GameSetup gameSetup =
        GameSetup::AllSeats(GameInstance::variantMultiTimed, GameInstance::kindEasyComputer, 2, 90006);
    HeadlessNetworkGame game(4);
    ASSERT_TRUE(game.Start(gameSetup)) << game.Failure();
    const auto player = [&](int32_t machine) {
        return static_cast<WorldPlayer*>(game.Machine(machine).GetWorld().PlayerAt(kSeat));
    };
    int32_t timedOut = -1;
    for (int64_t frame = 0; timedOut < 0; ++frame) {
        ASSERT_LT(frame, 12 * kTurnFrames) << game.Failure();
        ASSERT_TRUE(game.Frame()) << game.Failure();
        World& decider = game.Machine(kSeat).GetWorld();
        if (game.Record(0).TurnEnds() >= 2 && game.Machine(kSeat).CurrentSeat() == kSeat &&
            decider.Engine()->State() == TurnEngine::stateWaiting && player(kSeat)->GoalState() != 0 &&
            player(kSeat)->TimeLeft() > 1000) {
            player(kSeat)->SetTimeLeft(HeadlessNetworkGame::kFrameMs);
            timedOut = game.Record(kSeat).TurnEnds();
        }
    }
    std::array<bool, 4> given{};
    std::array<std::vector<int32_t>, 4> areas;
    for (int64_t frame = 0; game.Record(0).TurnEnds() < timedOut + 8; ++frame) {
        ASSERT_LT(frame, 12 * kTurnFrames) << game.Failure();
        ASSERT_TRUE(game.Frame()) << game.Failure();
        for (int32_t i = 0; i < 4; ++i) {
            World& world = game.Machine(i).GetWorld();
            const int32_t turns = game.Record(i).TurnEnds();
            if (!given[size_t(i)] && turns > timedOut && game.Machine(i).CurrentSeat() == 0 &&
                world.Engine()->State() == TurnEngine::stateTurnEnd) {
                player(i)->SetGoalState(kManholeGoal);
                given[size_t(i)] = true;
            }
            std::vector<int32_t>& seen = areas[size_t(i)];
            if (given[size_t(i)] && turns <= timedOut + 4 && game.Machine(i).CurrentSeat() == kSeat &&
                (seen.empty() || seen.back() != world.GetCurrentArea()))
                seen.push_back(world.GetCurrentArea());
        }
    }
    ASSERT_FALSE(areas[kSeat].empty());
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(areas[size_t(i)], areas[kSeat]) << "machine " << i;
        EXPECT_EQ(NetErrors(game.Record(i)), 0) << "machine " << i;
    }
    for (int64_t frame = 0; frame < kTurnFrames; ++frame) {
        bool alike = true;
        for (int32_t i = 1; i < 4; ++i)
            alike = alike && game.Record(i).TurnEnds() == game.Record(0).TurnEnds();
        if (alike)
            break;
        ASSERT_TRUE(game.Frame()) << game.Failure();
    }
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(game.Record(i).TurnEnds(), game.Record(0).TurnEnds()) << "machine " << i;
    EXPECT_EQ(game.Disagreement(), "") << game.Failure();
    EXPECT_EQ(game.Drift(), "") << game.Failure();
}
