/*
 * Plays the hand-over of a turn between a host and a client, each with its own world, joined by a
 * fake session. RunTurnPhase drives a machine's own engine and ProcessEvents what it has received,
 * so the order of these calls decides which side is ready first. With synching, the client ends
 * the turn once both its own turn end and the host's stream are there, or after a timeout. A
 * stream that cannot be written or applied stops the game instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/FakeClock.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/LogCapture.h"
#include "Support/TestMachine.h"

namespace {

constexpr int32_t kHuman = GameInstance::kindHuman;
const char* const kWaiting = "Ready for character 0 to end turn, but haven't gotten packet from them yet\n";

// Counts matches that do not overlap, as each search resumes behind the last match. The line must
// not be empty: an empty match has size 0, so the search would stay in place for ever.
int32_t Count(const std::string& text, const std::string& line)
{
    int32_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++count;
    return count;
}

// Two humans' machines of one network game: the host holds seat 0, whose
// turn it is, the client seat 1. Seat 0 stands in area 3, seat 1 in the
// area given.
struct Game {
    explicit Game(int32_t seatOneArea = 3)
    {
        SetUp(host, true, 0, seatOneArea);
        SetUp(client, false, 1, seatOneArea);
        FakeGameSession::Connect(host.session, client.session);
    }

    static void SetUp(TestMachine& m, bool isHost, int32_t seat, int32_t seatOneArea)
    {
        m.settings.helpHints = false;
        m.MakeNetworkGame(isHost, seat);
        m.SetSeats(kHuman, kHuman);
        m.StartEngine(GameInstance::variantMultiStandard);
        // Both worlds show area 3 at first, even when seat 1 stands in area 5, so the client has
        // to change area once the turn passes to seat 1.
        m.world->SetCurrentArea(3);
        m.world->Seeding().MovePlayer(0, 3);
        m.world->Seeding().MovePlayer(1, seatOneArea);
        m.world->Engine()->SetState(TurnEngine::stateWaiting);
    }

    // The owner comes to the end of its turn and posts end_turn (with its
    // synch stream), then a rule event that the client runs after it.
    void OwnerEndsTurn()
    {
        host.world->Engine()->SetState(TurnEngine::stateTurnEnd);
        host.world->RunTurnPhase();
        // A failed ASSERT leaves this helper but not the test that called it; the snacks event is
        // then not posted.
        ASSERT_EQ(host.world->CurrentPlayerIndex(), 1);
        host.world->PostEvent({GameEvent::typeSetSnacks, 2, 1}, false);
    }

    TestMachine host;
    TestMachine client;
};

class EndTurnSynch : public ::testing::Test {
protected:
    FakeClock clock;
    Game g;
    TestMachine& host = g.host;
    TestMachine& client = g.client;
};

TEST_F(EndTurnSynch, TheOwnerSendsItsStreamAndHandsOver)
{
    LogCapture log;
    g.OwnerEndsTurn();
    EXPECT_EQ(log.Text(), "Ending turn & sending out synch save file for player 0\nTruly ending turn\n");
    EXPECT_EQ(host.world->calls, std::vector<std::string>{"MultiplayerSave"});
    EXPECT_NE(host.world->CurrentDog(), nullptr);
    EXPECT_EQ(host.world->EventQueue().Head().event.type, GameEvent::typeReady) << "the host's own ready";
    EXPECT_EQ(host.world->Engine()->State(), TurnEngine::statePaused);
}

TEST_F(EndTurnSynch, ANonOwnerWaitsForThePacketAndEndsTheTurnWhenItArrives)
{
    for (const int32_t seatOneArea : {3, 5}) {
        SCOPED_TRACE(seatOneArea);
        Game game(seatOneArea);
        TestMachine& client = game.client;
        client.world->Engine()->SetState(TurnEngine::stateTurnEnd);
        LogCapture log;
        for (int32_t i = 0; i < 3; ++i)
            client.world->RunTurnPhase();
        EXPECT_EQ(log.Text(), kWaiting) << "once";
        EXPECT_EQ(client.world->CurrentPlayerIndex(), 0);

        game.OwnerEndsTurn();
        client.world->calls.clear();
        client.world->ProcessEvents();
        EXPECT_EQ(Count(log.Text(), "SynchEndTurn because got packet & local was already ready\n"), 1);
        // Both machines write to the same log: one line is the host's from OwnerEndsTurn, the
        // other the client's.
        EXPECT_EQ(Count(log.Text(), "Truly ending turn\n"), 2);
        EXPECT_EQ(client.world->CurrentPlayerIndex(), 1) << "ended inside ProcessEvents";
        EXPECT_EQ(client.world->loadedSynch, (std::vector<uint8_t>{0x5A, 0}));
        const bool changed = std::find(client.world->calls.begin(), client.world->calls.end(), "ChangeArea 5") !=
                             client.world->calls.end();
        EXPECT_EQ(changed, seatOneArea == 5);
        EXPECT_EQ(client.world->FakePlayer(1)->Snacks(), 2) << "the event after end_turn still runs";
        const bool ready = !client.session.sent.empty() && client.session.sent.back().type == GameEvent::typeReady;
        EXPECT_EQ(ready, seatOneArea == 3) << "a hand-over in the same area reports ready";
    }
}

TEST_F(EndTurnSynch, APacketWithoutTheLocalEndTimesOutAfterTwentySeconds)
{
    // The second start lies 5000 below the top of the 32-bit range, so the stopwatch wraps during
    // the wait: start + 20000 becomes 14999. The timeout holds there only if it is measured as an
    // unsigned difference, not by comparing absolute times.
    for (const uint32_t start : {1000u, 0xFFFFFFFFu - 5000u}) {
        SCOPED_TRACE(start);
        Game game;
        TestMachine& client = game.client;
        client.stopwatch.SetElapsed(start);
        game.OwnerEndsTurn();
        LogCapture log;
        // The client's engine is still in stateWaiting, so the packet finds the local side not
        // ready and the wait counts from start.
        client.world->ProcessEvents();
        EXPECT_EQ(log.Text(), "Got end turn packet, but we're not ready yet\n");

        // One millisecond short of the limit nothing ends; at exactly 20000 the turn does, so the
        // limit is inclusive.
        client.stopwatch.SetElapsed(start + 19999);
        client.world->RunTurnPhase();
        EXPECT_EQ(client.world->CurrentPlayerIndex(), 0);
        client.stopwatch.SetElapsed(start + 20000);
        client.world->RunTurnPhase();
        EXPECT_EQ(Count(log.Text(), "SynchEndTurn because timeout and local wasn't ready\n"), 1);
        // This is the client's line alone: the capture began after the host had ended its turn.
        EXPECT_EQ(Count(log.Text(), "Truly ending turn\n"), 1);
        EXPECT_EQ(client.world->CurrentPlayerIndex(), 1);
        EXPECT_EQ(client.world->loadedSynch, (std::vector<uint8_t>{0x5A, 0}));
    }
}

// A stream from the host that this machine cannot apply, found when it
// arrives or when it is applied: no turn ends on this machine's own state,
// the game stops as for a lost session.
TEST_F(EndTurnSynch, ARefusedStreamStopsTheGameWithoutEndingTheTurn)
{
    // With false the stream fails the check on arrival; with true it passes that check and the
    // load fails, as multiplayerLoadResult is false in both rounds. The outcome must be the same.
    for (const bool parses : {false, true}) {
        SCOPED_TRACE(parses);
        Game game;
        TestMachine& client = game.client;
        client.world->multiplayerLoadResult = false;
        client.world->Engine()->SetState(TurnEngine::stateTurnEnd);
        // The client is already at its turn end, so a good stream would end the turn at once in
        // ProcessEvents.
        client.world->RunTurnPhase();
        game.OwnerEndsTurn();
        client.world->synchParsesResult = parses;
        LogCapture log;
        client.world->ProcessEvents();
        // A second pass shows that the error and the chat line are not repeated.
        client.world->ProcessEvents();
        EXPECT_EQ(Count(log.Text(), "NET ERROR: the host's end-of-turn synch stream does not read"), 1);
        EXPECT_EQ(Count(log.Text(), "Truly ending turn\n"), 0);
        EXPECT_EQ(client.world->CurrentPlayerIndex(), 0);
        EXPECT_TRUE(client.world->IsGameOver());
        EXPECT_EQ(client.ui.chat, std::vector<std::string>{"SESSION LOST"});
    }
}

// The owner's own stream cannot be written: the others could not follow, so
// nothing is sent, the turn ends nowhere and the game stops.
TEST_F(EndTurnSynch, AStreamTheOwnerCannotWriteStopsTheGameUnsent)
{
    host.world->multiplayerSaveResult = false;
    host.world->Engine()->SetState(TurnEngine::stateTurnEnd);
    LogCapture log;
    host.world->RunTurnPhase();
    // Running the queue as well shows that nothing left in it ends the turn afterwards.
    host.world->ProcessEvents();
    EXPECT_EQ(log.Text(), "Ending turn & sending out synch save file for player 0\n"
                          "NET ERROR: the end-of-turn synch stream of player 0 could not be written; the game "
                          "stops\n");
    EXPECT_EQ(host.world->SynchStream().GetFileSize(), 0u) << "the part written is dropped";
    EXPECT_TRUE(std::none_of(host.session.sent.begin(), host.session.sent.end(),
                             [](const GameEvent& e) { return e.type == GameEvent::typeEndTurn; }));
    EXPECT_EQ(host.world->CurrentPlayerIndex(), 0);
    EXPECT_TRUE(host.world->IsGameOver());
    EXPECT_EQ(host.ui.chat, std::vector<std::string>{"SESSION LOST"});
}

TEST_F(EndTurnSynch, WithoutSynchingTheOthersWaitForTheAnnouncement)
{
    // Both machines get the option: the host then writes no stream and the client waits for the
    // announcement instead.
    ASSERT_TRUE(host.options.Parse("-nosynchmulti"));
    ASSERT_TRUE(client.options.Parse("-nosynchmulti"));
    client.world->Engine()->SetState(TurnEngine::stateTurnEnd);
    LogCapture log;
    client.world->RunTurnPhase();
    client.world->RunTurnPhase();
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(client.world->CurrentPlayerIndex(), 0);

    g.OwnerEndsTurn();
    EXPECT_TRUE(host.world->calls.empty()) << "no stream without synching";
    ASSERT_EQ(host.session.sent.size(), 2u);
    EXPECT_EQ(host.session.sent[0].type, GameEvent::typeEndTurn);
    client.world->ProcessEvents();
    EXPECT_EQ(client.world->CurrentPlayerIndex(), 0) << "the announcement alone ends nothing";
    // ProcessEvents has merely noted the announcement; this phase finds it, ends the turn and
    // clears it, so it cannot end a later turn as well.
    client.world->RunTurnPhase();
    EXPECT_EQ(client.world->CurrentPlayerIndex(), 1);
    EXPECT_FALSE(client.world->Engine()->IsTurnEndAnnounced());
}

}  // namespace
