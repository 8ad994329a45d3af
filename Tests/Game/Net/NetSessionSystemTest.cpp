/*
 * Runs a host and its clients in one process and checks what the remaining machines are told when
 * a player leaves, the host leaves or the host falls silent. While the lobby is open the news
 * comes as LobbyNotice entries; once the game has started it comes through the event queue
 * instead. A test opens a session, acts on one machine and calls PollAll to deliver the messages
 * before it reads the queues. Silence is made by advancing the simulated net's clock, not by
 * waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/GameCounts.h"
#include "Support/InProcessNetGame.h"

// Players joining and leaving, the host going and a lost session, as the
// game and the lobby hear of them.

namespace {

class NetSystemTest : public InProcessNetGame {
protected:
    NetMachine& Host() { return *machines[0]; }
    // Clients follow the host in machines, so Client(0) is the first name given to Open.
    NetMachine& Client(size_t i) { return *machines[1 + i]; }
    // The variant is set first because the start sends it to the clients. PollAll lets them
    // receive the start, and Forget clears what it queued, so a test then reads just the results
    // of its own steps.
    void StartGame()
    {
        Host().setup.SetVariant(GameInstance::variantMultiStandard);
        Host().session.StartGame();
        PollAll();
        Forget();
    }
};

TEST_F(NetSystemTest, AFifthPlayerGetsNoSeatAndLeavesWithoutATrace)
{
    Open(0, {"Ann", "Bob", "Cid", "Dan"});
    NetMachine& host = Host();
    // Dan is in the session without a seat: five players are counted, but the four seats hold the
    // host, Ann, Bob and Cid.
    EXPECT_EQ(host.session.GetPlayerCount(), 5);
    std::vector<int32_t> ids;
    for (int32_t seat = 0; seat < 4; ++seat)
        ids.push_back(host.session.GetSlot(seat).id);
    EXPECT_EQ(ids, (std::vector<int32_t>{host.session.GetOwnId(), Client(0).session.GetOwnId(),
                                         Client(1).session.GetOwnId(), Client(2).session.GetOwnId()}));
    EXPECT_EQ(Client(3).session.OwnSlot(), kNoPlayer);

    StartGame();
    Client(3).session.Leave();
    PollAll();
    EXPECT_EQ(host.session.GetPlayerCount(), 4);
    EXPECT_TRUE(host.TakeEvents().empty());
    EXPECT_EQ(host.session.GetSlot(3).id, Client(2).session.GetOwnId());
}

TEST_F(NetSystemTest, AClientLeavingAGameIsDroppedOnce)
{
    Open(0, {"Ann", "Bob"});
    StartGame();
    Client(0).session.Leave();
    PollAll();
    const std::vector<QueuedEvent> events = Host().TakeEvents();
    ASSERT_EQ(Types(events), std::vector<int32_t>{GameEvent::typePlayerDropped});
    // Argument a names the seat that was dropped; Ann, the first to join, had seat 1.
    EXPECT_EQ(events[0].event.a, 1);
    EXPECT_TRUE(events[0].origin.local);
    EXPECT_TRUE(Client(1).TakeEvents().empty()) << "the host alone decides a drop";
    EXPECT_TRUE(Contains(Host().log.Text(), "Client left\n"));

    // Telling the host first, as the exit menu does, still drops it once.
    Client(1).session.SendToHost(GameEvent{GameEvent::typePlayerDropped, 2});
    Client(1).session.Leave();
    PollAll();
    const std::vector<QueuedEvent> second = Host().TakeEvents();
    ASSERT_EQ(Types(second), std::vector<int32_t>{GameEvent::typePlayerDropped});
    // The one event left is the message Bob sent himself, under his seat 2. The closed connection
    // that follows it must not add a second.
    EXPECT_EQ(second[0].origin.seat, 2);
    EXPECT_EQ(TotalErrors(), 0);
}

TEST_F(NetSystemTest, AClientLeavingTheLobbyFreesItsSeatEverywhere)
{
    Open(0, {"Ann", "Bob"});
    Forget();
    // Gives the setup a value that differs from the reset state, so that the reset on leaving can
    // be seen.
    Client(0).setup.SetVariant(GameInstance::variantMultiStandard);
    Client(0).session.Leave();
    EXPECT_EQ(Client(0).setup.GetVariant(), GameInstance::variantNone) << "the setup record is reset";
    EXPECT_EQ(Client(0).session.GetPhase(), NetSession::Phase::idle);
    EXPECT_EQ(Client(0).session.GetOwnId(), -1);
    PollAll();
    // The second value of the notice is the freed seat.
    EXPECT_EQ(Host().TakeNotices(), (std::vector<LobbyNotice>{{LobbyNotice::typePlayerDropped, 1}}));
    EXPECT_EQ(Host().setup.GetPlayerKind(1), GameInstance::kindNone);
    EXPECT_EQ(Host().session.GetSlot(1).id, -1);
    EXPECT_EQ(Client(1).TakeNotices(), (std::vector<LobbyNotice>{{LobbyNotice::typePlayerDropped, 1}}));
    EXPECT_EQ(Client(1).session.GetSlot(1).id, -1);
    EXPECT_TRUE(Client(1).TakeEvents().empty());
    EXPECT_EQ(TotalErrors(), 0);
}

TEST_F(NetSystemTest, AnOrderlyHostLeaveIsOneHostLeft)
{
    Open(0, {"Ann"});
    StartGame();
    Host().session.Leave();
    PollAll();
    // Far longer than the silence that counts as a lost session, so a time-out still running after
    // the orderly leave would add a second event here.
    net.Advance(30000);
    PollAll();
    const std::vector<QueuedEvent> events = Client(0).TakeEvents();
    ASSERT_EQ(Types(events), std::vector<int32_t>{GameEvent::typeHostLeft});
    EXPECT_TRUE(events[0].origin.local);
    EXPECT_TRUE(Contains(Client(0).log.Text(), "Host left\n"));
    EXPECT_FALSE(Contains(Client(0).log.Text(), "Session Lost"));
    EXPECT_EQ(Host().setup.GetGameMode(), GameInstance::modeNetwork) << "a game's setup stays";
}

TEST_F(NetSystemTest, TheLobbyHearsOfAHostLeavingAsANotice)
{
    Open(0, {"Ann"});
    Forget();
    Host().session.Leave();
    PollAll();
    // Here the second value is 4, one past the last seat, since no client's seat is concerned.
    EXPECT_EQ(Client(0).TakeNotices(), (std::vector<LobbyNotice>{{LobbyNotice::typeHostLeft, 4}}));
    EXPECT_TRUE(Client(0).TakeEvents().empty());
}

TEST_F(NetSystemTest, AVanishedHostIsFoundBySilenceAsOneSessionLost)
{
    Open(0, {"Ann", "Bob"});
    StartGame();
    net.Vanish(TransportOf(Host()));
    // The limit lies between 9 and 11 seconds of silence: nothing is reported after 9000 ms, the
    // loss is there after 2000 more, and another 30000 must not report it again.
    net.Advance(9000);
    PollAll();
    EXPECT_TRUE(Client(0).TakeEvents().empty());
    net.Advance(2000);
    PollAll();
    net.Advance(30000);
    PollAll();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Types(Client(i).TakeEvents()), std::vector<int32_t>{GameEvent::typeSessionLost});
        EXPECT_TRUE(Contains(Client(i).log.Text(), "Session Lost\n"));
    }
}

TEST_F(NetSystemTest, TheLobbyHearsOfALostSessionAsANotice)
{
    Open(0, {"Ann"});
    Forget();
    net.Vanish(TransportOf(Host()));
    net.Advance(11000);
    PollAll();
    EXPECT_EQ(Client(0).TakeNotices(), (std::vector<LobbyNotice>{{LobbyNotice::typeSessionLost, 4}}));
}

TEST_F(NetSystemTest, StartingTheGameDropsTheNoticeQueue)
{
    Open(0, {"Ann", "Bob"});
    StartGame();
    // A lobby gone: the session must not reach its list.
    Client(1).session.Leave();
    PollAll();
    // Before the start the same departure would have left a typePlayerDropped notice at the host
    // and at Ann.
    EXPECT_TRUE(Host().TakeNotices().empty());
    EXPECT_TRUE(Client(0).TakeNotices().empty());
}

}  // namespace
