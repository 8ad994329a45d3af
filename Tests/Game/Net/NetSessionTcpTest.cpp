/*
 * Plays a host and two clients over real TCP sockets and compares what arrives with what was sent:
 * events, end-of-turn streams and chat, in both directions and through the host's relay. The host
 * is set up first because the clients need its discovery port to find it. All machines run on the
 * test's one thread, so nothing moves unless they are polled, and the waits do that polling
 * themselves. A second test checks that a closed session turns a newcomer away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "Net/NetPacket.h"
#include "Plat/PlatTcpTransport.h"
#include "Support/LoopbackTransport.h"
#include "Support/NetMachine.h"
#include "Sys/NSysMemFile.h"

// A host and two clients in one process over TCP on 127.0.0.1: found by a
// probe to that address, every packet type travels intact and in order.
// Ports are the system's choice; every wait is bounded.

namespace {

using namespace std::chrono_literals;

// The condition is called again and again and may do work of its own, such as polling or
// collecting events, so it must bear repeated calls.
bool WaitFor(const std::function<bool()>& done)
{
    for (const auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
        if (done())
            return true;
        std::this_thread::sleep_for(2ms);
    }
    // One more try after the deadline catches a condition that came true during the last sleep.
    return done();
}

// Unused arguments are compared too, so an expected event must hold -1 wherever its type sends
// nothing.
bool operator==(const GameEvent& x, const GameEvent& y)
{
    return x.type == y.type && x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.e == y.e;
}

class NetSessionTcpTest : public ::testing::Test {
protected:
    NetMachine& Add()
    {
        // The factory reads discoveryPort when it is called: 0 for the host, and the host's real
        // port for machines added after SetUp. The unique_ptr keeps returned references valid when
        // the vector grows.
        machines.push_back(
            std::make_unique<NetMachine>([this] { return MakeLoopbackTransport(discoveryPort, 20, 2000); }));
        return *machines.back();
    }
    void SetUp() override
    {
        ASSERT_TRUE(Add().Host(0, "Hostess"));
        discoveryPort = static_cast<PlatTcpTransport*>(machines[0]->transport)->DiscoveryPort();
        ASSERT_NE(discoveryPort, 0);
    }
    // Listed without waiting for a time-out, then joined.
    bool Join(NetMachine& m, const std::string& name)
    {
        m.session.ProbeProviders();
        m.session.InitializeConnection(DPlayConnection::providerTcpIp);
        SessionListEntry list[5];
        const bool listed = WaitFor([&] {
            // The asynchronous call does not wait for answers, so it is repeated until the first
            // entry is filled.
            m.session.EnumSessions(list, PlatTransport::kEnumAsync);
            return !list[0].instance.IsNull();
        });
        if (!listed)
            return false;
        // Kept in the fixture so that a later test step can try the same session without listing
        // it again.
        instance = list[0].instance;
        if (!m.session.Join(instance, name))
            return false;
        // Without an event queue the session leaves its messages waiting, so this must come before
        // events are expected.
        m.Attach();
        return true;
    }
    void PollAll()
    {
        for (auto& m : machines)
            m->session.Poll();
    }
    // Polls until machine m has count events (of those kept), and takes them.
    std::vector<QueuedEvent> Await(NetMachine& m, size_t count,
                                   const std::function<bool(const QueuedEvent&)>& keep = nullptr)
    {
        // On a time-out the result is shorter than count, and one pass may bring more than count,
        // so callers check the size. Events that keep rejects are taken from the queue and lost.
        std::vector<QueuedEvent> got;
        WaitFor([&] {
            PollAll();
            for (QueuedEvent& q : m.TakeEvents())
                if (!keep || keep(q))
                    got.push_back(std::move(q));
            return got.size() >= count;
        });
        return got;
    }

    uint16_t discoveryPort = 0;
    PlatGuid instance;
    std::vector<std::unique_ptr<NetMachine>> machines;
};

std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    // Seed 1 gives 1, 32, 63 and so on, repeating after 256 bytes, so a lost or shifted byte
    // shows. Different seeds tell the two streams apart.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 31 + seed);
    return bytes;
}

TEST_F(NetSessionTcpTest, EveryPacketTypeTravelsIntactAndInOrder)
{
    NetMachine &host = *machines[0], &ann = Add(), &bob = Add();
    ASSERT_TRUE(Join(ann, "Ann"));
    ASSERT_TRUE(Join(bob, "Bob"));
    // Both clients must know their seats before the start, since the checks below rely on Ann at 1
    // and Bob at 2.
    ASSERT_TRUE(WaitFor([&] {
        PollAll();
        return ann.session.OwnSlot() == 1 && bob.session.OwnSlot() == 2;
    }));
    // Ann's chat line is expected to begin with this name.
    ann.setup.SetPlayerName(1, "Ann");
    host.setup.SetVariant(GameInstance::variantMultiTimed);
    host.random.SetState(777);
    host.session.StartGame();
    ASSERT_TRUE(WaitFor([&] {
        PollAll();
        return ann.session.GetPhase() == NetSession::Phase::game && bob.session.GetPhase() == NetSession::Phase::game;
    }));
    EXPECT_EQ(bob.random.State(), 777u);
    host.TakeEvents();
    ann.TakeEvents();
    bob.TakeEvents();

    // The host's own packets, then the players' events.
    std::vector<GameEvent> fromHost = {{15}, {17}, {19, 3}, {21, 0, 1, 2}, {25, 1, 2, 3, 4}, {26, 5}, {28, 900}};
    std::vector<GameEvent> fromAnn = {
        {6}, {9, 4, 1, ann.session.GetOwnId()}, {10, 4, 4, ann.session.GetOwnId()}, {28, 901}};
    // The host's arguments count up from the type and Ann's from its negative: for type 24 they
    // are 24 to 28 and -24 to -20. An event mixed up between the two senders would not match.
    for (int32_t type : {24, 27, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43}) {
        fromHost.push_back({type, type, type + 1, type + 2, type + 3, type + 4});
        fromAnn.push_back({type, -type, 1 - type, 2 - type, 3 - type, 4 - type});
    }
    for (std::vector<GameEvent>* list : {&fromHost, &fromAnn})
        for (GameEvent& e : *list)
            e = *NetPacket::DecodeEvent(NetPacket::EncodeEvent(e));  // arguments the type carries

    NSysMemFile hostStream, annStream;
    // The host's stream fills the field exactly; Ann's leaves 4240 bytes to be padded with zeros.
    const std::vector<uint8_t> hostSynch = Pattern(10240, 1), annSynch = Pattern(6000, 2);
    hostStream.Write(hostSynch.data(), 10240);
    annStream.Write(annSynch.data(), 6000);
    host.session.SetSynchStream(&hostStream);
    ann.session.SetSynchStream(&annStream);

    for (const GameEvent& e : fromHost)
        host.session.SendEvent(e);
    // The end of turn goes out after the other events, so it must be the last one received, with
    // the stream attached.
    host.session.SendEvent({39});
    host.session.SendChat("from the host");
    for (const GameEvent& e : fromAnn)
        ann.session.SendEvent(e);
    ann.session.SendEvent({39});
    ann.session.SendChat("from Ann");

    for (NetMachine* m : {&ann, &bob}) {
        const std::vector<QueuedEvent> got = Await(*m, fromHost.size() + 1);
        ASSERT_EQ(got.size(), fromHost.size() + 1);
        for (size_t i = 0; i < fromHost.size(); ++i) {
            EXPECT_TRUE(got[i].event == fromHost[i]) << "type " << fromHost[i].type;
            EXPECT_TRUE(got[i].origin.fromHost);
        }
        EXPECT_EQ(got.back().event.type, 39);
        EXPECT_EQ(got.back().synch, hostSynch);
    }

    // The seat information of the start brought claims of the seats; the
    // claim sent here names no old seat.
    const std::vector<QueuedEvent> atHost =
        Await(host, fromAnn.size() + 1, [](const QueuedEvent& q) { return q.event.type != 9 || q.event.a == 4; });
    ASSERT_EQ(atHost.size(), fromAnn.size() + 1);
    for (size_t i = 0; i < fromAnn.size(); ++i) {
        EXPECT_TRUE(atHost[i].event == fromAnn[i]) << "type " << fromAnn[i].type;
        EXPECT_EQ(atHost[i].origin.seat, 1);
    }
    std::vector<uint8_t> padded = annSynch;
    padded.resize(10240, 0);
    EXPECT_EQ(atHost.back().synch, padded);

    // The host passes on what it carried out; Bob hears it in Ann's name.
    for (const QueuedEvent& q : atHost)
        host.session.Relay(q.event, q.origin, q.synch);
    // Ann's 21 events shrink to 17: the sixteen types of the loop and the end of turn. Her types
    // 6, 9, 10 and 28 stop at the host, which is why type 24 comes first.
    const std::vector<QueuedEvent> atBob = Await(bob, 17);
    ASSERT_EQ(atBob.size(), 17u);
    EXPECT_EQ(atBob.front().event.type, 24);
    EXPECT_EQ(atBob.front().origin.seat, 1);
    EXPECT_EQ(atBob.back().synch, padded);

    for (NetMachine* m : {&host, &ann, &bob}) {
        std::vector<std::string> chat;
        WaitFor([&] {
            PollAll();
            for (const std::string& line : m->TakeChat())
                chat.push_back(line);
            return chat.size() >= 2;
        });
        // Each machine keeps its own line at once; the others' come as read.
        std::sort(chat.begin(), chat.end());
        EXPECT_EQ(chat, (std::vector<std::string>{"Ann:  from Ann", "Hostess:  from the host"}));
        EXPECT_EQ(m->log.Errors(), 0) << m->log.Text();
    }
}

TEST_F(NetSessionTcpTest, AClosedSessionRefusesTheNextJoin)
{
    NetMachine &host = *machines[0], &ann = Add(), &bob = Add();
    ASSERT_TRUE(Join(ann, "Ann"));
    host.session.CloseToNewPlayers();
    bob.session.ProbeProviders();
    bob.session.InitializeConnection(DPlayConnection::providerTcpIp);
    SessionListEntry list[5];
    bob.session.EnumSessions(list, PlatTransport::kEnumAsync);
    // Uses the session Ann joined, so the refusal does not depend on whether Bob's own listing had
    // found it.
    EXPECT_FALSE(bob.session.Join(instance, "Bob"));
    EXPECT_EQ(bob.session.GetOwnId(), -1);
}

}  // namespace
