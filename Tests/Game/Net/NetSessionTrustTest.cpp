/*
 * Sends malformed packets, or sound ones from the wrong sender, between machines in one process
 * and checks who refuses them. The fixture opens a started four-machine game, and each test hands
 * a table of cases one by one to a shared check. That check takes a text snapshot of every
 * machine, sends the packet, polls, then compares snapshots and error counts. All cases of a test
 * run in the same game, so logs are cleared after each one and state has to stay as it was for the
 * next.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Base/GameCounts.h"
#include "Net/NetPacket.h"
#include "Support/FatalExitCapture.h"
#include "Support/InProcessNetGame.h"

// Packets that break the wire table or the sender rules: each is logged once
// with "NET ERROR: " by each machine it reaches and changes nothing there.

namespace {

// Byte 0 carries the type and the rest is zero. Size 0 gives an empty vector, so the type is
// dropped rather than written past the end.
std::vector<uint8_t> Blank(int32_t type, size_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    if (size)
        bytes[0] = static_cast<uint8_t>(type);
    return bytes;
}

std::vector<uint8_t> Event(int32_t type, int32_t a = -1, int32_t b = -1, int32_t c = -1, int32_t d = -1)
{
    return NetPacket::EncodeEvent(GameEvent{type, a, b, c, d, -1});
}

// Everything a packet could change on a machine, as text.
std::string Snapshot(NetMachine& m)
{
    // Counting the chat lines also removes them. A snapshot taken before sending must therefore
    // find the chat empty, otherwise the later one would count fewer lines and differ without any
    // packet having done harm.
    std::ostringstream out;
    NetSession& s = m.session;
    for (int32_t seat = 0; seat < 4; ++seat)
        out << s.GetSlot(seat).id << ":" << static_cast<const char*>(s.GetSlot(seat).name) << ":"
            << m.setup.GetPlayerKind(seat) << " ";
    out << s.OwnSlot() << " " << s.GetHostSlot() << " " << s.GetHostId() << " " << s.GetPlayerCount() << " "
        << int(s.GetPhase()) << " | " << m.setup.GetVariant() << " " << m.setup.GetDifficulty() << " "
        << m.setup.GetGameMode() << " " << m.random.State() << " " << m.options.GetSeed() << " "
        << m.settings.walkingOption << " " << m.settings.seedRefreshes << " | " << m.events.GetCount() << " "
        << m.notices.GetCount();
    NSysString line;
    int32_t chat = 0;
    while (s.PopChat(line))
        ++chat;
    out << " " << chat;
    return out.str();
}

// Host at 0, Ann at 1, Bob at 2, a computer seat at 3, Cid without a seat; the
// game has started.
class NetTrustTest : public InProcessNetGame {
protected:
    // These values index machines, so they must follow the order in which the machines were added.
    enum { host, ann, bob, cid };
    static constexpr int32_t kAll = -1;

    struct Case {
        const char* what;
        int from;
        int to;  // a machine, or kAll
        std::vector<uint8_t> bytes;
        // Machines expected to log exactly one error. The rest, the sender included, must log
        // none, and an empty list means silence everywhere.
        std::vector<int> refusedAt;
    };

    void SetUp() override
    {
        // Giving seat 3 to a computer before opening leaves two seats for three joiners, which is
        // how Cid ends up without one.
        AddMachine().setup.SetPlayerKind(3, GameInstance::kindSmartComputer);
        Open(0, {"Ann", "Bob", "Cid"});
        machines[host]->setup.SetVariant(GameInstance::variantStandard);
        machines[host]->session.StartGame();
        PollAll();
        // The check compares absolute error counts with 0 or 1, so errors from the opening must
        // not remain when the first case runs.
        Forget();
        ASSERT_EQ(machines[cid]->session.OwnSlot(), kNoPlayer);
    }
    int32_t Id(int m) { return machines[m]->session.GetOwnId(); }

    void Expect(const Case& c)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> before;
        for (auto& m : machines)
            before.push_back(Snapshot(*m));
        // On the wire, destination 0 addresses everybody; a single machine is addressed by its
        // session id, not by its index.
        const int32_t to = c.to == kAll ? 0 : Id(c.to);
        static const uint8_t kNothing = 0;  // an empty packet still has an address
        machines[c.from]->session.SendPacket(to, c.bytes.empty() ? &kNothing : c.bytes.data(), c.bytes.size());
        PollAll();
        for (size_t i = 0; i < machines.size(); ++i) {
            const bool refused = std::find(c.refusedAt.begin(), c.refusedAt.end(), int(i)) != c.refusedAt.end();
            EXPECT_EQ(machines[i]->log.Errors(), refused ? 1 : 0) << "machine " << i << "\n" << machines[i]->log.Text();
            EXPECT_EQ(Snapshot(*machines[i]), before[i]) << "machine " << i;
            machines[i]->log.Clear();
        }
    }
};

// The senders here are entitled to send the packet kind named, so the refusal has to come from
// size or content. Seats run from 0 to 3, for example, which puts slots 4 and -1 just outside.
TEST_F(NetTrustTest, BrokenPacketsAreDroppedWithOneLine)
{
    FatalExitCapture fatal;
    std::vector<Case> cases = {
        {"empty", ann, host, {}, {host}},
        {"short move", ann, host, Blank(24, 16), {host}},
        {"short setup", host, kAll, Blank(14, 14), {ann, bob, cid}},
        {"slot 4", host, kAll, NetPacket::EncodeSlotInfo({4, 3, 1, "X"}), {ann, bob, cid}},
        {"slot -1", host, kAll, NetPacket::EncodeSlotInfo({-1, 3, 1, "X"}), {ann, bob, cid}},
        {"variant 5", host, kAll, NetPacket::EncodeGameSetup({5, 1, 1, 0}), {ann, bob, cid}},
        {"difficulty 3", host, kAll, NetPacket::EncodeGameSetup({0, 1, 3, 0}), {ann, bob, cid}},
        {"option 2", host, kAll, {20, 0, 2}, {ann, bob, cid}},
        {"player left 7", host, kAll, Event(19, 7), {ann, bob, cid}},
        {"chat of 40 bytes", ann, kAll, Blank(46, 40), {host, bob, cid}},
    };
    // The first 13 bytes stay as encoded and everything behind them becomes 'a', so the name field
    // has no terminator.
    std::vector<uint8_t> noNul = NetPacket::EncodeSlotInfo({1, 3, 1, ""});
    std::fill(noNul.begin() + 13, noNul.end(), 'a');
    cases.push_back({"name without NUL", host, kAll, noNul, {ann, bob, cid}});
    std::vector<uint8_t> chatNoNul(31, 'a');
    chatNoNul[0] = 46;
    cases.push_back({"chat without NUL", ann, kAll, chatNoNul, {host, bob, cid}});
    for (int type : {0, 1, 2, 3, 4, 5, 8, 11, 12, 16, 18, 22, 23, 44, 45, 47, 255})
        cases.push_back({"type never sent", ann, host, Blank(type, 32), {host}});
    for (const Case& c : cases)
        Expect(c);
    // A bad packet may cost a log line but must not lead to a fatal exit.
    EXPECT_TRUE(fatal.Messages().empty());
}

TEST_F(NetTrustTest, PacketsFromTheWrongSenderAreDropped)
{
    std::vector<Case> cases = {
        {"seatless move", cid, host, Event(24, 1, 2, 3, 4), {host}},
        {"seatless ready", cid, host, Event(6), {host}},
        {"seatless player time", cid, host, Event(28, 1), {host}},
        {"seatless chat", cid, kAll, NetPacket::EncodeChat("????:  hi"), {host, ann, bob}},
        {"drop for another seat", ann, host, Event(7, 2), {host}},
        {"claim in another name", ann, host, Event(9, 1, 1, Id(bob)), {host}},
        {"hello in another name", ann, host, Event(10, 4, 4, Id(host)), {host}},
        {"move sent to all", ann, kAll, Event(24, 1, 2, 3, 4), {host, bob, cid}},
        {"client's setup", ann, kAll, NetPacket::EncodeGameSetup({1, 5, 1, 0}), {host, bob, cid}},
        // A client's packet for another client goes no further than the host's
        // transport, which refuses it; no session ever sees it.
        {"client's slot info", ann, bob, NetPacket::EncodeSlotInfo({1, 3, Id(ann), "Ann"}), {}},
        {"client's host left", ann, bob, Event(17), {}},
        {"client's player left", ann, bob, Event(19, 2), {}},
        {"ready to a client", host, bob, Event(6), {bob}},
        {"drop to a client", host, bob, Event(7, 2), {bob}},
        {"claim to a client", host, bob, Event(9, 0, 0, Id(host)), {bob}},
    };
    // Ann holds a seat, yet a seat does not entitle a client to send any of these nine types.
    for (int type : {13, 14, 15, 17, 19, 20, 21, 25, 26}) {
        std::vector<uint8_t> bytes = Blank(type, 40);
        bytes[1] = 1;  // slot 1, variant 1, option 1: sound but for the sender
        cases.push_back({"session packet from a client", ann, host, bytes, {host}});
    }
    for (const Case& c : cases)
        Expect(c);
}

}  // namespace
