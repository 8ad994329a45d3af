/*
 * Runs DPlayConnection against an in-process network, so that hosting, joining, sending and
 * receiving are tested without real sockets. Each connection gets its transport from a factory
 * that adds a new one to the shared network, and what one side does shows on the other through
 * that network. A connection has to be probed, then initialised, before it can host, list or join
 * sessions, and the fixture's helpers keep that order. Text meant for the debugger is captured to
 * check what is reported. The last tests cover the sorted, fixed-size session list by itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Net/DPlayConnection.h"
#include "Plat/PlatDebugOutput.h"
#include "Support/InProcessNetwork.h"
#include "Support/TransportMessage.h"

namespace {

// Collects what is written to the debugger output while it lives.
class DebugOutputCapture {
public:
    // The sink holds a pointer to this object, so the object must stay where it was made. SetSink
    // hands back the sink it replaced, which the destructor puts back; captures that overlap must
    // therefore end in reverse order.
    DebugOutputCapture() : m_previous(PlatDebugOutput::SetSink([this](const char* text) { m_text += text; })) {}
    ~DebugOutputCapture() { PlatDebugOutput::SetSink(m_previous); }
    const std::string& Text() const { return m_text; }

private:
    // Declared before m_previous, whose initialiser installs the sink that appends here: the
    // string already exists when the first text can arrive.
    std::string m_text;
    PlatDebugOutput::Sink m_previous;
};

// The connection's own view of itself, with the system messages it saw.
class Connection : public DPlayConnection {
public:
    // The factory keeps a reference to the network and may be called again later, so the network
    // must outlive the connection.
    explicit Connection(InProcessNetwork& net)
        : DPlayConnection([&net] { return std::unique_ptr<PlatTransport>(net.Add(kApplication)); })
    {
    }
    std::vector<PlatSystemMessage> seen;

protected:
    void OnSystemMessage(const PlatSystemMessage& message) override
    {
        // Recorded before the base class handles the message, as a copy that stays valid after
        // Receive has moved on.
        seen.push_back(message);
        DPlayConnection::OnSystemMessage(message);
    }
};

struct DPlayConnectionTest : ::testing::Test {
    // Must stay above host: members are destroyed in reverse order, so the host goes first while
    // its network still exists.
    InProcessNetwork net;
    Connection host{net};
    int32_t hostId = -1;

    // A failed ASSERT returns from this helper only; the calling test runs on with the failure
    // noted.
    void Ready(Connection& c)
    {
        c.ProbeProviders();
        ASSERT_EQ(c.InitializeConnection(DPlayConnection::providerTcpIp), NetResult::Ok);
    }
    void OpenHost(int32_t maxPlayers = 4)
    {
        Ready(host);
        ASSERT_EQ(host.Host("Park", "Hostess", hostId, true, false, maxPlayers), NetResult::Ok);
    }
    int32_t JoinAs(Connection& c, const std::string& name)
    {
        Ready(c);
        int32_t id = -1;
        EXPECT_EQ(c.Join(FirstSession(c), name, id), NetResult::Ok);
        return id;
    }
    // Uses EXPECT because ASSERT cannot return from a function with a result. When no session is
    // listed the result is a null GUID.
    PlatGuid FirstSession(Connection& c)
    {
        SessionListEntry list[5];
        EXPECT_EQ(c.EnumSessions(list, 0), NetResult::Ok);
        return list[0].instance;
    }
};

TEST_F(DPlayConnectionTest, ProvidersAndInitialisation)
{
    DebugOutputCapture out;
    int32_t id = 0;
    EXPECT_EQ(host.Host("Park", "Hostess", id, true, false, 4), NetResult::NotInitialised);
    host.ProbeProviders();
    EXPECT_TRUE(host.IsTcpIpAvailable());
    EXPECT_FALSE(host.IsIpxAvailable());
    EXPECT_TRUE(host.HasDirectPlay());
    EXPECT_NE(out.Text().find("DirectPlay created ok\r\n"), std::string::npos);
    EXPECT_NE(out.Text().find("Network connection unavailable when trying to create the connection"),
              std::string::npos);
    // The probe leaves a fresh transport that still needs its connection.
    EXPECT_EQ(host.Host("Park", "Hostess", id, true, false, 4), NetResult::NotInitialised);
    // A refused provider leaves the connection uninitialised, so the valid call that follows still
    // returns Ok, and only the one after that is a repeat.
    EXPECT_EQ(host.InitializeConnection(7), NetResult::InvalidParams);
    EXPECT_EQ(host.InitializeConnection(DPlayConnection::providerTcpIp), NetResult::Ok);
    EXPECT_EQ(host.InitializeConnection(DPlayConnection::providerTcpIp), NetResult::AlreadyInitialised);
    EXPECT_NE(out.Text().find("Trying to initialize network connection already initialized\r\n"), std::string::npos);
    // Disconnect drops the transport as well, so Send fails just as Host did before the first
    // probe.
    host.Disconnect();
    EXPECT_FALSE(host.HasDirectPlay());
    EXPECT_EQ(host.Send(1, 0, std::vector<uint8_t>{1}), NetResult::NotInitialised);
}

TEST_F(DPlayConnectionTest, HostOpensAtMostSixSeatsWithTheCallersFlags)
{
    OpenHost(8);
    EXPECT_EQ(host.GetPlayerLimit(), 6);
    EXPECT_EQ(host.GetSessionFlags(), 0x2044);
    EXPECT_TRUE(host.IsHost());
    int32_t server = 0;
    EXPECT_EQ(host.GetServerPlayer(server), NetResult::Ok);
    EXPECT_EQ(server, hostId);

    // A bare transport looks at the session from outside, which shows that the cut from 8 seats to
    // 6 and the flags reached the network, not just the host's own fields.
    auto probe = net.Add(DPlayConnection::kApplication);
    std::vector<PlatSessionInfo> found;
    ASSERT_EQ(probe->EnumSessions(0, 0, found), PlatTransportResult::Ok);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].limit, 6u);
    EXPECT_EQ(found[0].flags, 0x2044u);
    EXPECT_EQ(found[0].name, "Park");
}

TEST_F(DPlayConnectionTest, JoinFindsTheServerPlayerAndCloseToNewPlayersRefusesTheNext)
{
    OpenHost();
    Connection ann(net), bob(net);
    Ready(ann);
    int32_t annId = -1;
    ASSERT_EQ(ann.Join(FirstSession(ann), "Ann", annId), NetResult::Ok);
    EXPECT_FALSE(ann.IsHost());
    int32_t server = 0;
    EXPECT_EQ(ann.GetServerPlayer(server), NetResult::Ok);
    EXPECT_EQ(server, hostId);

    Ready(bob);
    // Fetched while the session is still listed. With the GUID in hand Bob can try to join after
    // the close, so the refusal comes from Join and not from an empty list.
    const PlatGuid instance = FirstSession(bob);
    ASSERT_EQ(host.CloseToNewPlayers(), NetResult::Ok);
    SessionListEntry list[5];
    ASSERT_EQ(bob.EnumSessions(list, 0), NetResult::Ok);
    EXPECT_TRUE(list[0].instance.IsNull()) << "a closed session is not listed";
    int32_t bobId = -1;
    EXPECT_EQ(bob.Join(instance, "Bob", bobId), NetResult::Closed);
    // Opening the description again lets joins in.
    ASSERT_EQ(host.UpdateSessionDesc(), NetResult::Ok);
    EXPECT_EQ(bob.Join(instance, "Bob", bobId), NetResult::Ok);
}

TEST_F(DPlayConnectionTest, ALargeMessageIsReceivedOnTheSecondTryAndTheBufferKeepsItsSize)
{
    OpenHost();
    Connection ann(net);
    const int32_t annId = JoinAs(ann, "Ann");

    std::vector<uint8_t> big(10241);
    // The product is cut to a byte, so the pattern runs 0, 7, 14 and on past 255: index 37 gives
    // 259, stored as 3. Lost or shifted bytes then show in the comparison.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>(i * 7);
    ASSERT_EQ(host.Send(hostId, annId, std::vector<uint8_t>(1024, 1)), NetResult::Ok);
    ASSERT_EQ(host.Send(hostId, annId, big), NetResult::Ok);
    ASSERT_EQ(host.Send(hostId, annId, std::vector<uint8_t>{9}), NetResult::Ok);

    int32_t from = 0, to = 0;
    std::span<const uint8_t> bytes;
    // The buffer is first made at the size of the first message.
    EXPECT_EQ(ann.Receive(from, to, bytes), NetResult::BufferTooSmall);
    ASSERT_EQ(ann.Receive(from, to, bytes), NetResult::Ok);
    EXPECT_EQ(ann.GetReceiveBufferSize(), 1024u);
    // BufferTooSmall leaves the message in the queue and grows the buffer from 1024 to 10241
    // bytes, so the same call made again delivers it.
    EXPECT_EQ(ann.Receive(from, to, bytes), NetResult::BufferTooSmall);
    ASSERT_EQ(ann.Receive(from, to, bytes), NetResult::Ok);
    EXPECT_EQ(from, hostId);
    EXPECT_EQ(to, annId);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), big.begin(), big.end()));
    ASSERT_EQ(ann.Receive(from, to, bytes), NetResult::Ok);
    // The span has the length of the message, not of the buffer, which stays at 10241.
    EXPECT_EQ(bytes.size(), 1u);
    EXPECT_EQ(ann.GetReceiveBufferSize(), 10241u);
    EXPECT_EQ(ann.Receive(from, to, bytes), NetResult::NoMessage);
    ann.Disconnect();
    EXPECT_EQ(ann.GetReceiveBufferSize(), 0u);
}

TEST_F(DPlayConnectionTest, SystemMessagesReachTheSlotAndTheDebuggerOutput)
{
    OpenHost();
    Connection ann(net);
    const int32_t annId = JoinAs(ann, "Ann");
    ann.Leave(annId);

    // Starts after the setup, since probing writes lines of its own and the text is compared whole
    // at the end.
    DebugOutputCapture out;
    uint32_t count = 0;
    ASSERT_EQ(host.GetMessageCount(hostId, count), NetResult::Ok);
    ASSERT_EQ(count, 2u);
    int32_t from = -1, to = -1;
    std::span<const uint8_t> bytes;
    for (uint32_t i = 0; i < count; ++i) {
        NetResult r = host.Receive(from, to, bytes);
        // The message stays queued after this result, so the retry takes the same one and the loop
        // still handles exactly count messages.
        if (r == NetResult::BufferTooSmall)
            r = host.Receive(from, to, bytes);
        ASSERT_EQ(r, NetResult::Ok);
        EXPECT_EQ(from, PlatTransport::kSystemPlayer);
    }
    ASSERT_EQ(host.seen.size(), 2u);
    EXPECT_EQ(host.seen[0].type, PlatSystemMessage::Type::PlayerCreated);
    EXPECT_EQ(host.seen[1].type, PlatSystemMessage::Type::PlayerDestroyed);
    EXPECT_EQ(host.seen[1].player, annId);
    EXPECT_EQ(out.Text(), "\"Ann\" has joined\r\n\"Ann\" has left\r\n");
}

TEST_F(DPlayConnectionTest, PlayerNamesByTheTwoCallQuery)
{
    OpenHost();
    uint32_t size = 0;
    ASSERT_EQ(host.GetPlayerName(hostId, nullptr, size), NetResult::BufferTooSmall);
    // Seven letters of "Hostess" and the terminating NUL.
    EXPECT_EQ(size, 8u);
    char small[4];
    // A separate size, so that the 8 from the first query is still there to allocate the name.
    uint32_t smallSize = sizeof small;
    EXPECT_EQ(host.GetPlayerName(hostId, small, smallSize), NetResult::BufferTooSmall);
    std::vector<char> name(size);
    ASSERT_EQ(host.GetPlayerName(hostId, name.data(), size), NetResult::Ok);
    EXPECT_STREQ(name.data(), "Hostess");
    EXPECT_NE(host.GetPlayerName(hostId + 100, nullptr, size), NetResult::Ok);
}

TEST_F(DPlayConnectionTest, NoLobbyLaunchAndTheShellOpenerIsInjected)
{
    std::vector<std::string> started;
    DPlayConnection c([&] { return std::unique_ptr<PlatTransport>(net.Add(DPlayConnection::kApplication)); },
                      PlatShellOpen([&](const std::vector<std::string>& argv) {
                          started = argv;
                          return true;
                      }));
    // Both start with values that differ from the expected -1 and empty string, which proves that
    // the failed call resets them.
    int32_t id = 5;
    char name[8] = "x";
    EXPECT_EQ(c.ConnectFromLobby(id, name, sizeof name, true, false), NetResult::Unavailable);
    EXPECT_FALSE(c.IsLobbyLaunched());
    EXPECT_EQ(id, -1);
    EXPECT_STREQ(name, "");
    EXPECT_TRUE(c.OpenWithShell("https://example.org/"));
    EXPECT_EQ(started, (std::vector<std::string>{"xdg-open", "https://example.org/"}));
}

// Rows as text: "instance-byte:name", "-" for an empty row.
std::vector<std::string> Rows(const std::vector<SessionListEntry>& list)
{
    std::vector<std::string> rows;
    for (const SessionListEntry& e : list)
        rows.push_back(e.instance.IsNull() ? "-" : std::to_string(e.instance.bytes[0]) + ":" + e.name);
    return rows;
}

PlatGuid Guid(uint8_t first)
{
    PlatGuid g;
    g.bytes[0] = first;
    return g;
}

TEST(SessionListEntryTest, ListStaysSortedWithoutRepeats)
{
    struct Case {
        std::vector<std::pair<uint8_t, std::string>> found;
        std::vector<std::string> rows;
    };
    // In the first case GUID 5 is found twice: the row keeps its first name, "e", and "again" is
    // dropped. Three sessions in five rows leave two empty ones at the end.
    const std::vector<Case> cases = {
        {{{5, "e"}, {2, "b"}, {5, "again"}, {9, "i"}}, {"2:b", "5:e", "9:i", "-", "-"}},
        // A full list: a session sorting after all rows is not shown; one
        // sorting before pushes the last row out.
        {{{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {6, "f"}, {7, "g"}}, {"1:a", "2:b", "3:c", "4:d", "6:f"}},
        {{{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {6, "f"}, {5, "e"}}, {"1:a", "2:b", "3:c", "4:d", "5:e"}},
    };
    for (const Case& c : cases) {
        std::vector<SessionListEntry> list(5);
        for (const auto& [first, name] : c.found)
            SessionListEntry::Insert(list, Guid(first), name);
        EXPECT_EQ(Rows(list), c.rows);
    }
    // Order is by bytes as memcmp compares them, the first byte first.
    std::vector<SessionListEntry> list(2);
    // The last bytes are set against the first ones: a comparison that began at byte 15 would put
    // late, with 0 there, before early, with 0xFF.
    PlatGuid late = Guid(1), early = Guid(0);
    late.bytes[15] = 0;
    early.bytes[15] = 0xFF;
    SessionListEntry::Insert(list, late, "late");
    SessionListEntry::Insert(list, early, "early");
    EXPECT_STREQ(list[0].name, "early");
}

TEST(SessionListEntryTest, NamesAreCutTo63Characters)
{
    SessionListEntry list[1];
    SessionListEntry::Insert(list, Guid(1), std::string(319, 'n'));
    // A length of 63 also shows that the cut name is still terminated.
    EXPECT_EQ(std::strlen(list[0].name), 63u);
    EXPECT_EQ(std::string(list[0].name), std::string(63, 'n'));
}

}  // namespace
