/*
 * Follows a network session through its life: joining and claiming seats, starting the game,
 * exchanging events and chat, relaying through the host, and leaving. Open creates the session and
 * its clients, and PollAll then carries messages between the machines in one process. The host
 * queues what a client sends, and a test must hand it to Relay before the other seats hear of it.
 * Calls made without a session, a transport or a packet are tried as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/GameCounts.h"
#include "Net/NetPacket.h"
#include "Support/InProcessNetGame.h"
#include "Sys/NSysMemFile.h"

namespace {

GameEvent Event(int32_t type, int32_t a = -1, int32_t b = -1, int32_t c = -1, int32_t d = -1)
{
    // Argument e is fixed at -1 because no event in these tests needs a fifth argument.
    return GameEvent{type, a, b, c, d, -1};
}

class NetSessionTest : public InProcessNetGame {
protected:
    NetMachine& Host() { return *machines[0]; }
    NetMachine& Client(size_t i) { return *machines[1 + i]; }
    int32_t Id(NetMachine& m) { return m.session.GetOwnId(); }
};

TEST_F(NetSessionTest, JoinersTakeTheFreeSeatsAndClaimThem)
{
    // The host sits at 1, so the joiners fill the gaps around it: Ann takes 0, Bob takes 2 and
    // seat 3 stays empty.
    Open(1, {"Ann", "Bob"});
    NetMachine &host = Host(), &ann = Client(0), &bob = Client(1);
    EXPECT_EQ(host.session.GetPlayerCount(), 3);
    EXPECT_EQ(host.session.GetSlot(0).id, Id(ann));
    EXPECT_STREQ(host.session.GetSlot(0).name, "Ann");
    EXPECT_EQ(host.session.GetSlot(1).id, Id(host));
    EXPECT_EQ(host.session.GetSlot(2).id, Id(bob));
    EXPECT_EQ(host.session.GetSlot(3).id, -1);
    EXPECT_STREQ(host.setup.GetPlayerName(2), "Bob");

    // The clients must have built the same picture of the seats from the host's packets, including
    // the kinds that the host never set by hand on their side.
    for (NetMachine* m : {&ann, &bob}) {
        EXPECT_EQ(m->session.GetHostId(), Id(host));
        EXPECT_EQ(m->session.GetHostSlot(), 1);
        for (int32_t seat = 0; seat < 3; ++seat)
            EXPECT_EQ(m->session.GetSlot(seat).id, host.session.GetSlot(seat).id);
        EXPECT_EQ(m->setup.GetPlayerKind(1), GameInstance::kindHuman);
        EXPECT_EQ(m->setup.GetPlayerKind(3), GameInstance::kindNone);
        EXPECT_TRUE(Contains(m->log.Text(), "SETTING NO BRAIN MPLAY FOR: 3\n"));
    }
    EXPECT_EQ(ann.session.OwnSlot(), 0);
    EXPECT_EQ(bob.session.OwnSlot(), 2);

    // Each client claims its seat with the host, in its own name.
    bool annClaimed = false;
    for (const QueuedEvent& q : host.TakeEvents()) {
        // At this point the queue may hold claims alone. In a claim, a is the seat and c the
        // player's id, and both must agree with the sender the host recorded.
        ASSERT_EQ(q.event.type, NetPacket::typeClaim);
        EXPECT_EQ(q.event.a, q.origin.seat);
        EXPECT_EQ(q.event.c, host.session.GetSlot(q.origin.seat).id);
        annClaimed |= q.event.c == Id(ann);
    }
    // The loop passes on an empty queue too; this proves that Ann's claim did arrive.
    EXPECT_TRUE(annClaimed);
    EXPECT_EQ(TotalErrors(), 0);
}

TEST_F(NetSessionTest, StartGameSendsSeatsOptionAndSetup)
{
    // The host machine has to exist before Open so that its computer seat can be set first. With 0
    // taken by the computer and 2 by the host, Ann and Bob get 1 and 3.
    AddMachine();
    // A computer seat before anyone joins: the host drives it.
    Host().setup.SetPlayerKind(0, GameInstance::kindEasyComputer);
    Open(2, {"Ann", "Bob"});
    NetMachine &host = Host(), &ann = Client(0), &bob = Client(1);
    ASSERT_EQ(ann.session.OwnSlot(), 1);
    ASSERT_EQ(bob.session.OwnSlot(), 3);
    // Everything the clients are to receive must be in place before StartGame, which sends it. The
    // random state 12345 becomes the seed that both clients end up with.
    host.setup.SetVariant(GameInstance::variantMultiStandard);
    host.setup.SetDifficulty(GameInstance::difficultyHard);
    host.random.SetState(12345);
    host.settings.walkingOption = 0;
    // Clears the claims and log lines of the joining, so the exact event list below holds the
    // effects of the start alone.
    Forget();

    host.session.StartGame();
    PollAll();
    EXPECT_EQ(host.session.GetPhase(), NetSession::Phase::game);
    EXPECT_EQ(host.setup.GetGameMode(), GameInstance::modeNetwork);
    for (NetMachine* m : {&ann, &bob}) {
        EXPECT_EQ(m->session.GetPhase(), NetSession::Phase::game);
        EXPECT_EQ(m->setup.GetVariant(), GameInstance::variantMultiStandard);
        EXPECT_EQ(m->setup.GetDifficulty(), GameInstance::difficultyHard);
        EXPECT_EQ(m->setup.GetGameMode(), GameInstance::modeNetwork);
        EXPECT_TRUE(m->setup.GetStartOrLoad());
        EXPECT_FALSE(m->settings.helpHints);
        EXPECT_EQ(m->random.State(), 12345u);
        EXPECT_EQ(m->options.GetSeed(), 12345);
        EXPECT_EQ(m->settings.walkingOption, 0);
        EXPECT_EQ(m->settings.seedRefreshes, 1);
        // The computer seat is a remote human here, holding the host's id;
        // the host's own seat is still the one it plays.
        EXPECT_EQ(m->setup.GetPlayerKind(0), GameInstance::kindHuman);
        EXPECT_EQ(m->session.GetSlot(0).id, Id(host));
        EXPECT_EQ(m->session.GetHostSlot(), 2);
        EXPECT_TRUE(Contains(m->log.Text(), "SEED: 12345\nGAME VARIANT: 3\nDIFFICULTY: 2\n"));
        EXPECT_TRUE(Contains(m->log.Text(), "Number of AI is 1\n"));
        // Seats and setup are taken in by the session itself; the option alone reaches the game as
        // an event.
        EXPECT_EQ(Types(m->TakeEvents()), std::vector<int32_t>{NetPacket::typeOption});
    }
    // Closed to new players.
    EXPECT_FALSE(AddMachine().Join("Late"));
    EXPECT_EQ(TotalErrors(), 0);
}

TEST_F(NetSessionTest, GameSetupBitsMakeTheHostsComputerSeatsRemote)
{
    Open(1, {"Ann"});
    NetMachine &host = Host(), &ann = Client(0);
    // Two bits are set, 0 and 11. Seat 3 was empty and turns human through its bit, seat 2 has
    // none and stays empty, and the log counts both bits as computers.
    const std::vector<uint8_t> setup = NetPacket::EncodeGameSetup({0, 99, 1, 0x1 | 0x800});
    // Sent as raw bytes, so the setup is tested alone, without the seat and option packets that
    // StartGame adds.
    host.session.SendPacket(0, setup.data(), setup.size());
    PollAll();
    EXPECT_EQ(ann.setup.GetPlayerKind(0), GameInstance::kindHuman);
    EXPECT_EQ(ann.setup.GetPlayerKind(3), GameInstance::kindHuman);
    EXPECT_EQ(ann.setup.GetPlayerKind(2), GameInstance::kindNone);
    EXPECT_TRUE(Contains(ann.log.Text(), "Number of AI is 2\n"));
    EXPECT_EQ(ann.random.State(), 99u);
}

// Host at 0, a computer seat at 3, Ann at 1, Bob at 2; Cid joined without a
// seat. The game is running.
class NetRelayTest : public NetSessionTest {
protected:
    void SetUp() override
    {
        AddMachine();
        // Set before Open, so that the joiners pass over seat 3. The host, Ann and Bob fill the
        // other three, and Cid is left without one.
        Host().setup.SetPlayerKind(3, GameInstance::kindMediumComputer);
        Open(0, {"Ann", "Bob", "Cid"});
        ASSERT_EQ(Client(2).session.OwnSlot(), kNoPlayer);
        Host().setup.SetVariant(GameInstance::variantMultiTimed);
        Host().session.StartGame();
        PollAll();
        // A failure during the start is caught here, so that an error counted later belongs to the
        // test itself.
        ASSERT_EQ(TotalErrors(), 0);
        Forget();
    }
    // What the host's game does with the clients' events it accepts; returns
    // their types.
    std::vector<int32_t> HostCarriesOut()
    {
        // Taking the events empties the host's queue, so a test that has already looked at them
        // must append them again before calling this.
        const std::vector<QueuedEvent> events = Host().TakeEvents();
        // Each event keeps its origin, from which Relay knows in whose name to send it and whom to
        // leave out. Relay also decides which types go no further.
        for (const QueuedEvent& q : events)
            Host().session.Relay(q.event, q.origin, q.synch);
        PollAll();
        return Types(events);
    }
};

TEST_F(NetRelayTest, AClientsMoveReachesEveryOtherSeatOnceUnderItsName)
{
    NetMachine &host = Host(), &ann = Client(0), &bob = Client(1), &cid = Client(2);
    ann.session.SendEvent(Event(24, 1, 2, 3, 4));
    PollAll();
    const std::vector<QueuedEvent> atHost = host.TakeEvents();
    ASSERT_EQ(Types(atHost), std::vector<int32_t>{24});
    EXPECT_EQ(atHost[0].origin.seat, 1);
    // fromHost is false because the event is Ann's own; it must still be false when Bob gets it by
    // way of the host.
    EXPECT_FALSE(atHost[0].origin.fromHost);
    EXPECT_TRUE(bob.TakeEvents().empty()) << "nothing passes on before the host carries it out";

    // Puts back the event that the check above took out, with its origin, so the host can carry it
    // out.
    host.events.Append(atHost[0].event, atHost[0].origin);
    HostCarriesOut();
    const std::vector<QueuedEvent> atBob = bob.TakeEvents();
    ASSERT_EQ(Types(atBob), std::vector<int32_t>{24});
    EXPECT_EQ(atBob[0].origin.seat, 1);
    EXPECT_FALSE(atBob[0].origin.fromHost);
    EXPECT_EQ(atBob[0].event.d, 4);
    EXPECT_TRUE(ann.TakeEvents().empty()) << "no echo";
    EXPECT_TRUE(cid.TakeEvents().empty()) << "seatless players hear no relay";
    EXPECT_EQ(TotalErrors(), 0);
}

TEST_F(NetRelayTest, PlayerTimeAndDropsStayWithTheHost)
{
    NetMachine &ann = Client(0), &bob = Client(1);
    ann.session.SendEvent(Event(28, 500));
    PollAll();
    // The host did receive and handle the event, so Bob's empty queue below shows that it was held
    // back and not lost.
    EXPECT_EQ(HostCarriesOut(), std::vector<int32_t>{28});
    ann.session.SendToHost(Event(7, 1));
    PollAll();
    EXPECT_EQ(HostCarriesOut(), std::vector<int32_t>{7});
    EXPECT_TRUE(bob.TakeEvents().empty());
    // The dropped seat speaks for nobody any more.
    EXPECT_EQ(Host().session.GetSlot(1).id, -1);
    EXPECT_EQ(TotalErrors(), 0);
}

TEST_F(NetRelayTest, HostEventsReachEachClientOnce)
{
    NetMachine &host = Host(), &ann = Client(0), &bob = Client(1), &cid = Client(2);
    // Types that have no packet of their own are never sent.
    for (int32_t type : {16, 18, 44, 13, 14, 46})
        host.session.SendEvent(Event(type, 1, 2));
    host.session.SendEvent(Event(27, 5, 6));
    PollAll();
    // Cid has no seat but still hears the host's own events, unlike the relayed moves of other
    // players.
    for (NetMachine* m : {&ann, &bob, &cid}) {
        const std::vector<QueuedEvent> got = m->TakeEvents();
        ASSERT_EQ(Types(got), std::vector<int32_t>{27});
        EXPECT_EQ(got[0].origin.seat, 0);
        EXPECT_TRUE(got[0].origin.fromHost);
        EXPECT_EQ(got[0].event.b, 6);
    }
    EXPECT_TRUE(host.TakeEvents().empty());
    EXPECT_EQ(TotalErrors(), 0);
}

}  // namespace

namespace {

TEST_F(NetSessionTest, ChatLinesGoToEveryoneAndTheSenderKeepsTheWholeLine)
{
    Open(0, {"Ann", "Bob", "Cid", "Dan"});
    NetMachine &host = Host(), &ann = Client(0), &bob = Client(1), &dan = Client(3);
    // The sender's lines begin with this name, looked up by Ann's seat, 1.
    ann.setup.SetPlayerName(1, "Ann");
    Forget();

    ann.session.SendChat("hello");
    const std::string longText(80, 'x');
    ann.session.SendChat(longText.c_str());
    PollAll();
    // 6 characters of name and 80 of text make 86. That is more than the 74 a 76-byte chat packet
    // holds, so the line needs the largest size.
    const std::string longLine = "Ann:  " + longText;
    EXPECT_EQ(ann.TakeChat(), (std::vector<std::string>{"Ann:  hello", longLine}));
    for (NetMachine* m : {&host, &bob})
        EXPECT_EQ(m->TakeChat(), (std::vector<std::string>{"Ann:  hello", longLine.substr(0, 99)}));

    // Without a seat the line is "????"'s, and nobody else takes it.
    dan.session.SendChat("psst");
    PollAll();
    EXPECT_EQ(dan.TakeChat(), std::vector<std::string>{"????:  psst"});
    EXPECT_TRUE(host.TakeChat().empty());
    EXPECT_EQ(host.log.Errors(), 1);
    EXPECT_EQ(ann.log.Errors(), 1);

    // Without a transport nothing happens at all.
    NetMachine& alone = AddMachine();
    alone.session.SendChat("anyone?");
    EXPECT_TRUE(alone.TakeChat().empty());
}

TEST_F(NetSessionTest, EndTurnTakesTheSynchStreamAlong)
{
    Open(0, {"Ann", "Bob"});
    NetMachine &host = Host(), &ann = Client(0), &bob = Client(1);
    // Switches synching off on Bob's machine alone, which prepares the check that he gets the
    // event without its stream.
    ASSERT_TRUE(bob.options.Parse("-nosynchmulti"));
    Forget();

    NSysMemFile stream;
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ann.session.SetSynchStream(&stream);
    ann.session.SendEvent(GameEvent{GameEvent::typeEndTurn});
    // Size and position both return to zero, so the next turn's writes begin at the start and do
    // not follow bytes already sent.
    EXPECT_EQ(stream.GetFileSize(), 0u) << "the stream is emptied once sent";
    EXPECT_EQ(stream.GetPosition(), 0);
    PollAll();
    const std::vector<QueuedEvent> atHost = host.TakeEvents();
    ASSERT_EQ(Types(atHost), std::vector<int32_t>{GameEvent::typeEndTurn});
    // Five bytes were written, but the stream arrives at its full field size with the five in
    // front.
    ASSERT_EQ(atHost[0].synch.size(), 10240u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), atHost[0].synch.begin()));

    // The relay carries the same bytes; a machine not synching ignores them.
    host.session.Relay(atHost[0].event, atHost[0].origin, atHost[0].synch);
    PollAll();
    const std::vector<QueuedEvent> atBob = bob.TakeEvents();
    ASSERT_EQ(Types(atBob), std::vector<int32_t>{GameEvent::typeEndTurn});
    EXPECT_TRUE(atBob[0].synch.empty());

    // A stream too large to travel is sent cut, and said so.
    std::vector<uint8_t> huge(10300, 7);
    stream.Write(huge.data(), static_cast<uint32_t>(huge.size()));
    ann.session.SendEvent(GameEvent{GameEvent::typeEndTurn});
    EXPECT_TRUE(Contains(ann.log.Text(), "Synch stream of 10300 bytes"));
    PollAll();
    const std::vector<QueuedEvent> cut = host.TakeEvents();
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].synch.size(), 10240u);
    // Cutting the stream writes a log line but does not count as an error.
    EXPECT_EQ(TotalErrors(), 0);
}

TEST_F(NetSessionTest, WithoutAQueueMessagesWait)
{
    Open(0, {"Ann"});
    NetMachine &host = Host(), &ann = Client(0);
    Forget();
    // Takes away the place where events go. Poll must then leave the message with the transport,
    // where it is still counted as waiting, instead of dropping it.
    ann.session.SetEventQueue(nullptr);
    host.session.SendEvent(GameEvent{27, 1, 2});
    ann.session.Poll();
    uint32_t waiting = 0;
    ann.session.GetMessageCount(ann.session.GetOwnId(), waiting);
    EXPECT_EQ(waiting, 1u);
    // Attaching a queue again is enough: the next Poll delivers the message that was held back.
    ann.Attach();
    ann.session.Poll();
    EXPECT_EQ(Types(ann.TakeEvents()), std::vector<int32_t>{27});
}

TEST_F(NetSessionTest, NamesAndSendingWithoutPackets)
{
    // A player may join with an empty name, which is looked up below.
    Open(0, {""});
    NetMachine &host = Host(), &nameless = Client(0);
    Forget();
    EXPECT_STREQ(host.session.GetPlayerName(host.session.GetOwnId()), "Hostess");
    EXPECT_STREQ(host.session.GetPlayerName(9999), "");
    EXPECT_STREQ(host.session.GetPlayerName(nameless.session.GetOwnId()), "");
    // Both failed lookups return an empty string, but the log tells them apart: id 9999 is
    // unknown, while the nameless player exists without a name. The successful lookup before them
    // logs nothing.
    EXPECT_EQ(host.log.Text(), "GetPlayerName() initial call failed\r\nPlayer has NULL for a name?\r\n");
    EXPECT_STREQ(host.session.OwnName(), "Hostess");

    host.log.Clear();
    // A null packet with a nonzero length must be refused before its bytes are read, leaving just
    // the log line.
    host.session.SendPacket(0, nullptr, 5);
    EXPECT_EQ(host.log.Text(), "Got SendPacket with no packet!\n");

    // With no session nothing is sent, whatever the type.
    NetMachine& alone = AddMachine();
    alone.session.SendToAll(GameEvent{24, 1, 2, 3, 4});
    alone.session.SendToHost(GameEvent{24, 1, 2, 3, 4});
    alone.session.StartGame();
    EXPECT_EQ(alone.session.GetPhase(), NetSession::Phase::idle);
}

TEST_F(NetSessionTest, LeavingAGameKeepsItsSetupAndResetsTheSeats)
{
    Open(0, {"Ann"});
    NetMachine& ann = Client(0);
    Host().setup.SetVariant(GameInstance::variantStandard);
    Host().session.StartGame();
    PollAll();
    ann.session.Leave();
    // Once the game has started, leaving keeps the setup record, while the session's own state of
    // phase, seats and host id goes back to its starting values.
    EXPECT_EQ(ann.setup.GetGameMode(), GameInstance::modeNetwork);
    EXPECT_EQ(ann.session.GetPhase(), NetSession::Phase::idle);
    EXPECT_EQ(ann.session.OwnSlot(), kNoPlayer);
    EXPECT_EQ(ann.session.GetHostId(), -1);
    for (int32_t seat = 0; seat < 4; ++seat)
        EXPECT_EQ(ann.session.GetSlot(seat).id, -1);
    EXPECT_FALSE(ann.session.IsHost());
}

TEST(NetSessionTestNoNet, NoLobbyLaunchAndIpxStaysTheDefaultChoice)
{
    // The factory yields no transport, so these answers must come from the session's own defaults.
    // No host is needed, hence a plain TEST without the fixture.
    NetMachine m([] { return std::unique_ptr<PlatTransport>(); });
    EXPECT_EQ(m.session.GetServiceProvider(), DPlayConnection::providerIpx);
    EXPECT_FALSE(m.session.StartFromLobby());
    EXPECT_FALSE(m.session.IsLobbyLaunched());
}

}  // namespace

namespace {

TEST_F(NetSessionTest, SeatRecordsMoveAndTheHostsOwnEventsQueueLocally)
{
    Open(0, {"Ann"});
    NetMachine &host = Host(), &ann = Client(0);
    // Clears Ann's claim and the other joining events, so that the host's queue later holds the
    // one event queued by hand.
    Forget();
    const int32_t annId = ann.session.GetOwnId();
    // A move takes the id and the name together and leaves the old seat empty.
    host.session.MoveSlot(1, 3);
    EXPECT_EQ(host.session.GetSlot(3).id, annId);
    EXPECT_STREQ(host.session.GetSlot(3).name, "Ann");
    EXPECT_EQ(host.session.GetSlot(1).id, -1);
    EXPECT_STREQ(host.session.GetSlot(1).name, "");
    host.session.MoveSlot(0, 2);
    // Moving the record does not by itself say where this machine sits, so its own seat is set as
    // well; GetHostSlot then follows to 2.
    host.session.SetOwnSlot(2);
    EXPECT_EQ(host.session.GetHostSlot(), 2);
    host.session.MoveSlot(7, 0);  // outside the seats: nothing
    // Seat 0 was emptied by the host's move to 2, so it must still be empty after the ignored
    // call.
    EXPECT_EQ(host.session.GetSlot(0).id, -1);

    // Unlike a move, this removes the id alone and leaves the name in place.
    host.session.ClearSlotId(3);
    EXPECT_EQ(host.session.GetSlot(3).id, -1);
    EXPECT_STREQ(host.session.GetSlot(3).name, "Ann");

    // Goes straight into this machine's own queue, marked local, with -1 in the arguments that
    // were not given.
    host.session.QueueEvent(GameEvent::typeReady);
    const std::vector<QueuedEvent> events = host.TakeEvents();
    ASSERT_EQ(Types(events), std::vector<int32_t>{GameEvent::typeReady});
    EXPECT_TRUE(events[0].origin.local);
    EXPECT_EQ(events[0].event.a, -1);
    EXPECT_EQ(events[0].event.e, -1);
    PollAll();
    EXPECT_TRUE(ann.TakeEvents().empty()) << "queued, not sent";
}

}  // namespace
