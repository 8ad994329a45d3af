#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

#include "Plat/PlatDiscoveryPacket.h"
#include "Plat/PlatFrameStream.h"
#include "Plat/PlatSocket.h"
#include "Plat/PlatTcpTransport.h"
#include "Plat/PlatTransportFrame.h"
#include "Support/TransportMessage.h"

// The TCP star and its discovery on 127.0.0.1 only, with ports the system
// picks and intervals of tens of milliseconds. Every wait is bounded.

namespace {

using Msg = TransportMessage;
using Type = PlatSystemMessage::Type;
using Frame = PlatTransportFrame;
using Result = PlatTransportResult;
using namespace std::chrono_literals;

const PlatGuid kApp =
    PlatGuid::FromFields(0xE379D568, 0xFE35, 0x11D2, {0xA3, 0xE7, 0x00, 0x10, 0x5A, 0xA8, 0x3B, 0xAF});
constexpr auto kPatience = 5s;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds patience = kPatience)
{
    for (const auto end = std::chrono::steady_clock::now() + patience; std::chrono::steady_clock::now() < end;) {
        if (done())
            return true;
        std::this_thread::sleep_for(2ms);
    }
    return done();
}

struct LogSink {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::atomic<size_t> entered = 0;  // calls of the log, counted before they take the lock

    int Errors()
    {
        std::lock_guard lock(mutex);
        int n = 0;
        for (const std::string& line : lines)
            n += line.rfind("NET ERROR: ", 0) == 0;
        return n;
    }
};

// One machine of a test: its transport, its log and what it has received.
struct Machine {
    std::shared_ptr<LogSink> log = std::make_shared<LogSink>();
    std::unique_ptr<PlatTcpTransport> transport;
    std::vector<Msg> received;

    explicit Machine(uint16_t discoveryPort, uint32_t heartbeatMs = 20, uint32_t silenceMs = 1000,
                     std::function<void(std::chrono::milliseconds)> sleep = PlatTransportConfig::Sleep)
    {
        PlatTransportConfig config;
        config.sleep = std::move(sleep);
        config.application = kApp;
        config.discoveryPort = discoveryPort;
        config.peers = {"127.0.0.1"};
        config.broadcast = false;
        config.bindAddress = "127.0.0.1";
        config.heartbeatMs = heartbeatMs;
        config.silenceMs = silenceMs;
        config.log = [sink = log](const std::string& line) {
            ++sink->entered;
            std::lock_guard lock(sink->mutex);
            sink->lines.push_back(line);
        };
        transport = std::make_unique<PlatTcpTransport>(std::move(config));
    }
    PlatTcpTransport* operator->() { return transport.get(); }

    // Waits until count messages have come in all told, and returns them.
    const std::vector<Msg>& Await(size_t count)
    {
        WaitFor([&] {
            for (Msg& m : DrainMessages(*transport))
                received.push_back(std::move(m));
            return received.size() >= count;
        });
        return received;
    }
    // Everything received, after a quiet spell long enough to see a stray message.
    const std::vector<Msg>& Settled(std::chrono::milliseconds quiet)
    {
        std::this_thread::sleep_for(quiet);
        return Await(0);
    }
    PlatGuid Find()
    {
        std::vector<PlatSessionInfo> found;
        EXPECT_EQ(transport->EnumSessions(300, PlatTransport::kEnumAvailable, found), Result::Ok);
        return found.empty() ? PlatGuid() : found[0].instance;
    }
};

// A hand-driven peer that speaks raw frames to the host.
class RawPeer {
public:
    explicit RawPeer(uint16_t port)
    {
        std::string error;
        m_socket = PlatSocket::Connect(*PlatEndpoint::Parse("127.0.0.1", port), error);
        EXPECT_TRUE(m_socket.IsOpen()) << error;
    }
    // The far end of a connection to a listening socket of the test.
    explicit RawPeer(PlatSocket accepted) : m_socket(std::move(accepted)) {}
    void Send(const std::vector<uint8_t>& bytes)
    {
        size_t at = 0;
        WaitFor([&] {
            size_t done = 0;
            if (m_socket.Send(std::span(bytes).subspan(at), done) == PlatSocket::Io::Done)
                at += done;
            return at == bytes.size();
        });
    }
    void Greet(const std::string& name, uint32_t version = Frame::kVersion)
    {
        Frame hello = Frame::Make(Frame::Kind::Hello);
        hello.version = version;
        hello.application = kApp;
        hello.instance = m_instance;
        hello.name = name;
        std::vector<uint8_t> bytes = hello.Encode();
        if (name.size() >= Frame::kNameField)  // a field without its NUL
            std::copy(name.begin(), name.begin() + Frame::kNameField, bytes.end() - Frame::kNameField);
        Send(bytes);
    }
    // The next frame other than a heartbeat, or nothing when the host closes.
    std::optional<Frame> Next()
    {
        std::vector<uint8_t> body;
        std::optional<Frame> frame;
        bool ended = false;
        WaitFor([&] {
            while (m_stream.Next(body) == PlatFrameStream::Status::Frame) {
                frame = Frame::Decode(body);
                if (!frame || frame->kind != Frame::Kind::Heartbeat)
                    return true;
            }
            uint8_t buffer[4096];
            size_t done = 0;
            const PlatSocket::Io io = m_socket.Receive(buffer, done);
            m_stream.Append(std::span(buffer, done));
            ended = io == PlatSocket::Io::Ended || io == PlatSocket::Io::Failed;
            return ended;
        });
        return ended ? std::nullopt : frame;
    }
    void Kill() { m_socket.Close(); }
    // Sends the frame over and over, some bytes a millisecond, until the host
    // closes the connection or stop is set.
    void Flood(const std::vector<uint8_t>& frame, size_t bytesPerMs, const std::atomic<bool>& stop)
    {
        const auto start = std::chrono::steady_clock::now();
        for (size_t at = 0, sent = 0; !stop;) {
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            if (sent > bytesPerMs * static_cast<size_t>(ms.count())) {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            size_t done = 0;
            const PlatSocket::Io io = m_socket.Send(std::span(frame).subspan(at), done);
            if (io == PlatSocket::Io::Ended || io == PlatSocket::Io::Failed)
                return;
            if (io == PlatSocket::Io::WouldBlock)
                std::this_thread::sleep_for(1ms);
            at = (at + done) % frame.size();
            sent += done;
        }
    }

    PlatGuid m_instance;

private:
    PlatSocket m_socket;
    PlatFrameStream m_stream;
};

// A datagram socket in the place of hosts' discovery, and where a machine's
// probes come from once one has come.
struct StandIn {
    PlatSocket socket;
    PlatEndpoint prober;

    StandIn()
    {
        std::string error;
        socket = PlatSocket::BindDatagram(*PlatEndpoint::Parse("127.0.0.1", 0), error);
        EXPECT_TRUE(socket.IsOpen()) << error;
    }
    uint16_t Port() const { return socket.LocalEndpoint().port; }
    // Has the machine list sessions, and waits for its probe.
    bool AwaitProbe(Machine& m)
    {
        std::vector<PlatSessionInfo> found;
        EXPECT_EQ(m->EnumSessions(0, PlatTransport::kEnumAsync, found), Result::Ok);
        uint8_t probe[PlatDiscoveryPacket::kReplySize];
        size_t size = 0;
        return WaitFor([&] { return socket.ReceiveFrom(probe, size, prober) == PlatSocket::Io::Done; });
    }
    // Answers the machine's probe with a session at the port, and waits
    // until the machine lists it.
    bool Offer(Machine& m, const PlatGuid& instance, uint16_t port)
    {
        PlatDiscoveryPacket reply = Reply();
        reply.session = {instance, "Park", 1, 4, 0x2044};
        reply.port = port;
        std::vector<PlatSessionInfo> found;
        return socket.SendTo(prober, reply.Encode()) && WaitFor([&] {
                   return m->EnumSessions(0, PlatTransport::kEnumAsync, found) == Result::Ok && !found.empty();
               });
    }
    static PlatDiscoveryPacket Reply()
    {
        PlatDiscoveryPacket reply;
        reply.kind = PlatDiscoveryPacket::Kind::Reply;
        reply.application = kApp;
        return reply;
    }
};

// A host made by hand: a listening socket, and a stand-in for discovery
// that offers its session.
struct StandInHost {
    PlatSocket listen;
    StandIn discovery;
    PlatGuid instance = PlatGuid::Random();

    StandInHost()
    {
        std::string error;
        listen = PlatSocket::Listen(*PlatEndpoint::Parse("127.0.0.1", 0), error);
        EXPECT_TRUE(listen.IsOpen()) << error;
    }
    // Has the machine list the session, and starts its join.
    std::future<Result> Join(Machine& m, int32_t& id)
    {
        EXPECT_TRUE(discovery.AwaitProbe(m));
        EXPECT_TRUE(discovery.Offer(m, instance, listen.LocalEndpoint().port));
        return std::async(std::launch::async, [&m, &id, this] { return m->Join(instance, "Ann", id); });
    }
};

// Connections to the host that never speak, each made again as soon as the
// host closes it, on a thread of their own until the storm is destroyed.
class JunkStorm {
public:
    JunkStorm(uint16_t port, size_t count) : m_thread([this, port, count] { Run(port, count); }) {}
    ~JunkStorm()
    {
        m_stop = true;
        m_thread.join();
    }
    JunkStorm(const JunkStorm&) = delete;
    JunkStorm& operator=(const JunkStorm&) = delete;

    // Connections made so far.
    size_t Made() const { return m_made; }

private:
    void Run(uint16_t port, size_t count)
    {
        const PlatEndpoint to = *PlatEndpoint::Parse("127.0.0.1", port);
        std::string error;
        std::vector<PlatSocket> sockets(count);
        std::vector<pollfd> fds(count);
        while (!m_stop) {
            for (size_t i = 0; i < count; ++i) {
                if (!sockets[i].IsOpen()) {
                    sockets[i] = PlatSocket::Connect(to, error);
                    ++m_made;
                }
                fds[i] = {sockets[i].Fd(), POLLIN, 0};
            }
            ::poll(fds.data(), fds.size(), 5);
            for (size_t i = 0; i < count; ++i) {
                uint8_t sink[256];
                size_t done = 0;
                const PlatSocket::Io io = fds[i].revents ? sockets[i].Receive(sink, done) : PlatSocket::Io::WouldBlock;
                if (io == PlatSocket::Io::Ended || io == PlatSocket::Io::Failed)
                    sockets[i].Close();
            }
        }
    }

    std::atomic<bool> m_stop = false;
    std::atomic<size_t> m_made = 0;
    std::thread m_thread;
};

// A host and a joined client.
struct TcpStar : ::testing::Test {
    Machine host{0};
    int32_t h = 0;
    PlatGuid instance;

    void SetUp() override
    {
        ASSERT_EQ(host->Host({"Park", 4, 0x2044}, "Hostess", h), Result::Ok);
        ASSERT_NE(host->DiscoveryPort(), 0);
        ASSERT_NE(host->ListenPort(), 0);
    }
    int32_t Join(Machine& m, const std::string& name)
    {
        instance = m.Find();
        int32_t id = 0;
        EXPECT_EQ(m->Join(instance, name, id), Result::Ok);
        return id;
    }
};

TEST_F(TcpStar, DiscoveryFindsTheSessionAndPlayersExchangeGuaranteedInOrder)
{
    Machine ann(host->DiscoveryPort()), bob(host->DiscoveryPort());
    // An asynchronous listing returns the cache at once and probes behind.
    std::vector<PlatSessionInfo> found;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(ann->EnumSessions(60000, PlatTransport::kEnumAsync, found), Result::Ok);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    ASSERT_TRUE(WaitFor([&] {
        ann->EnumSessions(0, PlatTransport::kEnumAsync | PlatTransport::kEnumAvailable, found);
        return !found.empty();
    }));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "Park");
    EXPECT_EQ(found[0].players, 1u);
    EXPECT_EQ(found[0].limit, 4u);

    const int32_t a = Join(ann, "Ann");
    const int32_t b = Join(bob, "Bob");
    EXPECT_EQ(host.Await(2), (std::vector{Msg::System(h, Type::PlayerCreated, a, "Ann"),
                                          Msg::System(h, Type::PlayerCreated, b, "Bob")}));
    EXPECT_EQ(ann.Await(1), (std::vector{Msg::System(a, Type::PlayerCreated, b, "Bob")}));
    int32_t server = 0;
    ASSERT_EQ(bob->GetServerPlayer(server), Result::Ok);
    EXPECT_EQ(server, h);
    std::string name;
    ASSERT_EQ(bob->GetPlayerName(a, name), Result::Ok);
    EXPECT_EQ(name, "Ann");

    std::vector<uint8_t> synch(10241);
    for (size_t i = 0; i < synch.size(); ++i)
        synch[i] = static_cast<uint8_t>(i * 7);
    ASSERT_EQ(ann->Send(a, 0, Bytes("chat")), Result::Ok);
    ASSERT_EQ(ann->Send(a, h, synch), Result::Ok);
    // Order holds per sender; the host speaks once Ann's messages are through.
    const std::vector<Msg> atHost = host.Await(4);
    ASSERT_EQ(atHost.size(), 4u);
    EXPECT_EQ(atHost[2], Msg::Data(a, 0, "chat"));
    EXPECT_EQ(atHost[3], (Msg{a, h, synch}));
    ASSERT_EQ(host->Send(h, 0, Bytes("from host")), Result::Ok);
    ASSERT_EQ(host->Send(a, b, synch), Result::Ok);
    EXPECT_EQ(bob.Await(3), (std::vector{Msg::Data(a, 0, "chat"), Msg::Data(h, 0, "from host"), Msg{a, b, synch}}));
    EXPECT_EQ(ann.Settled(50ms),
              (std::vector{Msg::System(a, Type::PlayerCreated, b, "Bob"), Msg::Data(h, 0, "from host")}));
}

TEST_F(TcpStar, RawPeersAreRefusedStampedAndDroppedAlone)
{
    Machine bob(host->DiscoveryPort());
    const int32_t b = Join(bob, "Bob");
    host.Await(1);

    RawPeer stale(host->ListenPort());
    stale.m_instance = instance;
    stale.Greet("Old", Frame::kVersion + 1);
    std::optional<Frame> answer = stale.Next();
    ASSERT_TRUE(answer && answer->kind == Frame::Kind::Refuse);
    EXPECT_EQ(answer->refusal, Frame::Refusal::Version);
    EXPECT_FALSE(stale.Next());

    RawPeer wordy(host->ListenPort());
    wordy.m_instance = instance;
    wordy.Greet(std::string(30, 'w'));
    answer = wordy.Next();
    ASSERT_TRUE(answer && answer->kind == Frame::Kind::Refuse);
    EXPECT_EQ(answer->refusal, Frame::Refusal::Invalid);

    RawPeer liar(host->ListenPort());
    liar.m_instance = instance;
    liar.Greet("Liar");
    answer = liar.Next();
    ASSERT_TRUE(answer && answer->kind == Frame::Kind::Accept);
    const int32_t l = answer->ownId;
    EXPECT_EQ(answer->hostId, h);
    Frame lie = Frame::Make(Frame::Kind::Data);
    lie.from = b;
    lie.payload = Bytes("I am Bob");
    liar.Send(lie.Encode());
    EXPECT_EQ(host.Await(3),
              (std::vector{Msg::System(h, Type::PlayerCreated, b, "Bob"),
                           Msg::System(h, Type::PlayerCreated, l, "Liar"), Msg::Data(l, 0, "I am Bob")}));
    EXPECT_EQ(bob.Await(2), (std::vector{Msg::System(b, Type::PlayerCreated, l, "Liar"), Msg::Data(l, 0, "I am Bob")}));

    // A frame over the cap ends the liar's connection, and only his.
    liar.Send({0x01, 0x00, 0x01, 0x00, 0x04});
    EXPECT_EQ(host.Await(4).back(), Msg::System(h, Type::PlayerDestroyed, l, "Liar"));
    EXPECT_EQ(bob.Await(3).back(), Msg::System(b, Type::PlayerDestroyed, l, "Liar"));
    EXPECT_TRUE(WaitFor([&] { return host.log->Errors() == 1; }));  // written just after the lock
    EXPECT_FALSE(liar.Next());
    ASSERT_EQ(bob->Send(b, 0, Bytes("still here")), Result::Ok);
    EXPECT_EQ(host.Await(5).back(), Msg::Data(b, 0, "still here"));
}

TEST_F(TcpStar, AKilledClientIsDestroyedOnTheHostAtOnce)
{
    Machine finder(host->DiscoveryPort());
    RawPeer peer(host->ListenPort());
    peer.m_instance = finder.Find();
    peer.Greet("Gone");
    const std::optional<Frame> accept = peer.Next();
    ASSERT_TRUE(accept && accept->kind == Frame::Kind::Accept);
    peer.Kill();
    EXPECT_EQ(host.Await(2), (std::vector{Msg::System(h, Type::PlayerCreated, accept->ownId, "Gone"),
                                          Msg::System(h, Type::PlayerDestroyed, accept->ownId, "Gone")}));
}

TEST_F(TcpStar, AnOrderlyHostLeaveGivesClientsOnlyTheHostDestroyed)
{
    Machine ann(host->DiscoveryPort());
    const int32_t a = Join(ann, "Ann");
    ASSERT_EQ(host->Send(h, a, Bytes("bye")), Result::Ok);
    ASSERT_EQ(host->Leave(), Result::Ok);
    EXPECT_EQ(host->ListenPort(), 0);
    EXPECT_EQ(ann.Settled(1200ms),
              (std::vector{Msg::Data(h, a, "bye"), Msg::System(a, Type::PlayerDestroyed, h, "Hostess")}));
    EXPECT_EQ(ann->Send(a, 0, Bytes("x")), Result::NotConnected);
}

TEST_F(TcpStar, JunkConnectionsDoNotKeepAPlayerOutAndADrippingPeerIsDropped)
{
    Machine ann(host->DiscoveryPort(), 20, 5000);  // a join waits for its answer this long
    instance = ann.Find();
    std::vector<std::unique_ptr<RawPeer>> junk;
    for (int i = 0; i < 100; ++i) {
        junk.push_back(std::make_unique<RawPeer>(host->ListenPort()));
        if (i % 2)
            junk.back()->Send({0x40, 0x00});  // half a length field
    }
    int32_t a = 0;
    ASSERT_EQ(ann->Join(instance, "Ann", a), Result::Ok);
    EXPECT_EQ(host.Await(1), (std::vector{Msg::System(h, Type::PlayerCreated, a, "Ann")}));

    // A seated peer that keeps a frame coming a byte at a time is lost all
    // the same once the silence time has passed since its last whole frame.
    RawPeer drip(host->ListenPort());
    drip.m_instance = instance;
    drip.Greet("Drip");
    const std::optional<Frame> accept = drip.Next();
    ASSERT_TRUE(accept && accept->kind == Frame::Kind::Accept);
    const Msg lost = Msg::System(h, Type::PlayerDestroyed, accept->ownId, "Drip");
    std::vector<uint8_t> frame(Frame::kLengthField + 1000, 0);
    frame[0] = 0xE8;
    frame[1] = 0x03;
    frame[Frame::kLengthField] = uint8_t(Frame::Kind::Data);
    size_t sent = 0;
    EXPECT_TRUE(WaitFor([&] {
        drip.Send({frame[sent++]});
        std::this_thread::sleep_for(30ms);
        const std::vector<Msg>& got = host.Await(0);
        return std::find(got.begin(), got.end(), lost) != got.end();
    }));
    EXPECT_LT(sent, frame.size());
    ASSERT_EQ(ann->Send(a, 0, Bytes("still here")), Result::Ok);
    EXPECT_EQ(host.Await(4).back(), Msg::Data(a, 0, "still here"));
}

TEST_F(TcpStar, AGreetingThatHasArrivedIsNeverPushedOutByABurstOfConnections)
{
    Machine finder(host->DiscoveryPort());
    const PlatGuid session = finder.Find();
    for (int round = 0; round < 4; ++round) {
        std::vector<std::unique_ptr<RawPeer>> junk;
        std::unique_ptr<RawPeer> ann;
        {
            // The host's I/O thread is held in its log while the burst arrives,
            // so it takes the whole burst in one turn.
            std::unique_lock stall(host.log->mutex);
            RawPeer bad(host->ListenPort());
            bad.Send({0, 0, 0, 0});  // a frame of no length, logged
            ASSERT_TRUE(WaitFor([&] { return host.log->entered > host.log->lines.size(); }));
            for (int i = 0; i < 40; ++i) {
                junk.push_back(std::make_unique<RawPeer>(host->ListenPort()));
                if (i == 19) {
                    ann = std::make_unique<RawPeer>(host->ListenPort());
                    ann->m_instance = session;
                    ann->Greet("Ann");
                }
            }
        }
        const std::optional<Frame> accept = ann->Next();
        ASSERT_TRUE(accept && accept->kind == Frame::Kind::Accept) << "round " << round;
        ann->Kill();
        const Msg left = Msg::System(h, Type::PlayerDestroyed, accept->ownId, "Ann");
        EXPECT_EQ(host.Await(2 * (round + 1)).back(), left);
    }
}

TEST_F(TcpStar, APlayerGetsInAmongConnectionsMadeAgainAsFastAsTheyAreClosed)
{
    instance = Machine(host->DiscoveryPort()).Find();
    // Ann hears of the session from a stand-in for the host's discovery, so
    // that the test learns where she takes replies and can make her log.
    StandIn stand;
    Machine ann(stand.Port(), 20, 5000);  // a join waits for its answer this long
    ASSERT_TRUE(stand.AwaitProbe(ann));
    ASSERT_TRUE(stand.Offer(ann, instance, host->ListenPort()));

    const JunkStorm storm(host->ListenPort(), 300);
    ASSERT_TRUE(WaitFor([&] { return storm.Made() > 1000; }));  // well under way
    std::future<Result> joined;
    {
        // Ann's I/O thread is held in her log while she joins, so that
        // hundreds of connections come after hers before it runs again.
        std::unique_lock stall(ann.log->mutex);
        ASSERT_TRUE(stand.socket.SendTo(stand.prober, Bytes("noise")));
        ASSERT_TRUE(WaitFor([&] { return ann.log->entered > ann.log->lines.size(); }));
        joined = std::async(std::launch::async, [&] {
            int32_t a = 0;
            return ann->Join(instance, "Ann", a);
        });
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_EQ(joined.get(), Result::Ok);
    ASSERT_EQ(ann->Leave(), Result::Ok);
    for (int round = 0; round < 10; ++round) {
        int32_t a = 0;
        ASSERT_EQ(ann->Join(instance, "Ann", a), Result::Ok) << "round " << round;
        ASSERT_EQ(ann->Leave(), Result::Ok);
    }
}

TEST_F(TcpStar, AFloodRelayedByTheHostDropsTheFlooderNotASlowerReader)
{
    Machine ann(host->DiscoveryPort(), 20, 5000);
    const int32_t a = Join(ann, "Ann");
    RawPeer flood(host->ListenPort());
    flood.m_instance = instance;
    flood.Greet("Flood");
    const std::optional<Frame> accept = flood.Next();
    ASSERT_TRUE(accept && accept->kind == Frame::Kind::Accept);
    Frame data = Frame::Make(Frame::Kind::Data);
    data.payload.assign(16000, 'f');
    // Each program runs on its own, as on its own machine: Ann's reads a
    // message every 10 ms, far slower than the flood comes at 20 MB a
    // second, so what waits for her passes its limit; the host's reads all
    // that has come each turn, but where it reads slower than the flood
    // comes, its own unread messages pass theirs first. Either way the
    // flooder goes and Ann stays.
    std::atomic<bool> stop = false;
    std::atomic<bool> slow = true;  // until the flooder is gone, then Ann's catches up
    std::thread flooder([&] { flood.Flood(data.Encode(), 20000, stop); });
    std::mutex annLock;
    std::vector<Msg> atAnn;  // all but the flood
    std::thread annProgram([&] {
        std::vector<uint8_t> buffer(PlatTransport::kMaxMessage);
        Msg m;
        size_t size = 0;
        while (!stop) {
            if (ann->Receive(m.from, m.to, buffer, size) == Result::Ok && m.from != accept->ownId) {
                m.bytes.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
                std::lock_guard lock(annLock);
                atAnn.push_back(m);
            }
            std::this_thread::sleep_for(slow ? 10ms : 0ms);
        }
    });

    // How soon a limit is reached depends on how fast the machine is.
    const Msg gone = Msg::System(h, Type::PlayerDestroyed, accept->ownId, "Flood");
    bool dropped = false;
    EXPECT_TRUE(WaitFor(
        [&] {
            for (const Msg& m : DrainMessages(*host.transport))
                dropped = dropped || m == gone;
            return dropped;
        },
        30s));
    slow = false;
    const std::string tooFast = "player " + std::to_string(accept->ownId) + " sent too fast";
    EXPECT_TRUE(WaitFor([&] { return host.log->Errors() == 1; }));  // written just after the lock
    {
        std::lock_guard lock(host.log->mutex);
        for (const std::string& line : host.log->lines) {
            if (line.rfind("NET ERROR: ", 0) == 0) {
                EXPECT_TRUE(line.find("sent more than link") != std::string::npos ||
                            line.find(tooFast) != std::string::npos)
                    << line;
            }
        }
    }

    EXPECT_EQ(host->Send(h, a, Bytes("still here")), Result::Ok);  // the threads are joined either way
    // Ann's program catches up on all that came before.
    EXPECT_TRUE(WaitFor(
        [&] {
            std::lock_guard lock(annLock);
            return !atAnn.empty() && atAnn.back() == Msg::Data(h, a, "still here");
        },
        30s));
    stop = true;
    flooder.join();
    annProgram.join();
    EXPECT_EQ(atAnn, (std::vector{Msg::System(a, Type::PlayerCreated, accept->ownId, "Flood"),
                                  Msg::System(a, Type::PlayerDestroyed, accept->ownId, "Flood"),
                                  Msg::Data(h, a, "still here")}));
}

TEST(TcpTransport, AJoinClosedBeforeItsGreetingWasReadConnectsAgain)
{
    // A stand-in host that closes the first connection unread, as a host
    // does with the link waiting longest when a burst of connections comes.
    StandInHost host;
    Machine ann(host.discovery.Port(), 20, 5000);
    int32_t a = 0;
    std::future<Result> joined = host.Join(ann, a);
    PlatSocket first;
    ASSERT_TRUE(WaitFor([&] { return (first = host.listen.Accept()).IsOpen(); }));
    first.Close();
    PlatSocket second;
    ASSERT_TRUE(WaitFor([&] { return (second = host.listen.Accept()).IsOpen(); }));
    RawPeer again(std::move(second));
    const std::optional<Frame> hello = again.Next();
    ASSERT_TRUE(hello && hello->kind == Frame::Kind::Hello);
    EXPECT_EQ(hello->name, "Ann");
    Frame accept = Frame::Make(Frame::Kind::Accept);
    accept.ownId = 2;
    accept.hostId = 1;
    accept.players = {{1, "Hostess"}, {2, "Ann"}};
    again.Send(accept.Encode());
    EXPECT_EQ(joined.get(), Result::Ok);
    EXPECT_EQ(a, 2);
}

TEST(TcpTransport, AJoinClosedUnansweredAgainAndAgainPausesLongerEachTimeAndLogsOnce)
{
    // A stand-in host that closes every connection unread.
    StandInHost host;
    std::vector<std::chrono::milliseconds> pauses;  // taken on the joining thread, read once it has ended
    Machine ann(host.discovery.Port(), 20, 1200, [&](std::chrono::milliseconds pause) {
        pauses.push_back(pause);
        PlatTransportConfig::Sleep(pause);
    });
    int32_t a = 0;
    std::future<Result> joined = host.Join(ann, a);
    while (joined.wait_for(1ms) != std::future_status::ready)
        host.listen.Accept().Close();
    EXPECT_EQ(joined.get(), Result::Unavailable);
    ASSERT_GE(pauses.size(), 3u);
    EXPECT_EQ(pauses[0], 10ms);
    for (size_t i = 1; i < pauses.size(); ++i)
        EXPECT_EQ(pauses[i], std::min(2 * pauses[i - 1], std::chrono::milliseconds(500ms))) << i;
    std::lock_guard lock(ann.log->mutex);
    EXPECT_EQ(ann.log->lines, (std::vector{"Join given up: the host closed " + std::to_string(pauses.size() + 1) +
                                           " connections before it answered"}));
}

TEST_F(TcpStar, ACopyOfTheFirstWireVersionAndThisOneRefuseEachOther)
{
    // The first version read a walk order without where the walk ends.
    constexpr uint32_t kFirstVersion = 1;

    Machine finder(host->DiscoveryPort());
    RawPeer old(host->ListenPort());
    old.m_instance = finder.Find();
    old.Greet("Old", kFirstVersion);
    const std::optional<Frame> answer = old.Next();
    ASSERT_TRUE(answer && answer->kind == Frame::Kind::Refuse);
    EXPECT_EQ(answer->refusal, Frame::Refusal::Version);

    // A host of the first version, which refuses any other as this one does.
    StandInHost firstHost;
    Machine ann(firstHost.discovery.Port(), 20, 5000);
    int32_t a = 0;
    std::future<Result> joined = firstHost.Join(ann, a);
    PlatSocket accepted;
    ASSERT_TRUE(WaitFor([&] { return (accepted = firstHost.listen.Accept()).IsOpen(); }));
    RawPeer joiner(std::move(accepted));
    const std::optional<Frame> hello = joiner.Next();
    ASSERT_TRUE(hello && hello->kind == Frame::Kind::Hello);
    Frame refuse = Frame::Make(Frame::Kind::Refuse);
    refuse.refusal = Frame::Refusal::Version;
    Frame accept = Frame::Make(Frame::Kind::Accept);
    accept.ownId = 2;
    accept.hostId = 1;
    accept.players = {{1, "Hostess"}, {2, "Ann"}};
    joiner.Send(hello->version == kFirstVersion ? accept.Encode() : refuse.Encode());
    EXPECT_EQ(joined.get(), Result::VersionMismatch);

    // Every probe it sent is one that hosts of this version answer.
    uint8_t probe[PlatDiscoveryPacket::kReplySize + 1];
    size_t size = 0;
    PlatEndpoint from;
    while (firstHost.discovery.socket.ReceiveFrom(probe, size, from) == PlatSocket::Io::Done)
        EXPECT_EQ(size, PlatDiscoveryPacket::kPaddedProbeSize);
}

TEST_F(TcpStar, APeerThatTakesNothingIsDroppedThoughLessThanTheLimitWaitsForIt)
{
    Machine finder(host->DiscoveryPort());
    RawPeer mute(host->ListenPort());
    mute.m_instance = finder.Find();
    mute.Greet("Mute");
    const std::optional<Frame> accept = mute.Next();
    ASSERT_TRUE(accept && accept->kind == Frame::Kind::Accept);
    // It beats, so it is never silent, and reads nothing.
    std::atomic<bool> stop = false;
    std::thread beats([&] { mute.Flood(Frame::Make(Frame::Kind::Heartbeat).Encode(), 1, stop); });
    // 7 MB: more than the sockets hold, less than what may wait unsent.
    const std::vector<uint8_t> chunk(50000, 'm');
    for (int i = 0; i < 140; ++i)
        ASSERT_EQ(host->Send(h, accept->ownId, chunk), Result::Ok);
    EXPECT_EQ(host.Await(2).back(), Msg::System(h, Type::PlayerDestroyed, accept->ownId, "Mute"));
    stop = true;
    beats.join();
}

TEST(TcpTransport, ASilentHostIsLostOnlyAsSessionLost)
{
    // This host never beats, so its client hears nothing once joined.
    Machine host(0, 1000000, 60000);
    int32_t h = 0;
    ASSERT_EQ(host->Host({"Quiet", 2, 0}, "Hostess", h), Result::Ok);
    Machine ann(host->DiscoveryPort(), 20, 300);
    int32_t a = 0;
    ASSERT_EQ(ann->Join(ann.Find(), "Ann", a), Result::Ok);
    EXPECT_EQ(ann.Await(1), (std::vector{Msg::System(a, Type::SessionLost, -1, "")}));
    EXPECT_EQ(ann.Settled(900ms).size(), 1u);
}

TEST_F(TcpStar, AClosedSessionRefusesJoinsAndDiscoveryNoiseIsLoggedOnce)
{
    Machine ann(host->DiscoveryPort());
    instance = ann.Find();
    ASSERT_EQ(host->SetSessionDesc({"Park", 4, 0x2044 | PlatTransport::kSessionClosed}), Result::Ok);
    int32_t id = 0;
    EXPECT_EQ(ann->Join(instance, "Ann", id), Result::Closed);
    std::vector<PlatSessionInfo> found;
    ASSERT_EQ(ann->EnumSessions(300, PlatTransport::kEnumAvailable, found), Result::Ok);
    EXPECT_TRUE(found.empty());
    ASSERT_EQ(ann->EnumSessions(300, 0, found), Result::Ok);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].flags, 0x2045u);

    std::string error;
    const PlatSocket noisy = PlatSocket::BindDatagram(*PlatEndpoint::Parse("127.0.0.1", 0), error);
    const PlatEndpoint to = *PlatEndpoint::Parse("127.0.0.1", host->DiscoveryPort());
    ASSERT_TRUE(noisy.SendTo(to, Bytes("garbage")));
    ASSERT_TRUE(noisy.SendTo(to, Bytes("more garbage")));
    EXPECT_TRUE(WaitFor([&] { return host.log->Errors() == 1; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(host.log->Errors(), 1);
}

TEST_F(TcpStar, DiscoveryAnswersOnlyProbesAsLongAsTheReplyAndAFewAWindow)
{
    std::string error;
    const PlatSocket forger = PlatSocket::BindDatagram(*PlatEndpoint::Parse("127.0.0.1", 0), error);
    ASSERT_TRUE(forger.IsOpen()) << error;
    const PlatEndpoint to = *PlatEndpoint::Parse("127.0.0.1", host->DiscoveryPort());
    // The replies that came, counted until none has come for a while.
    const auto replies = [&] {
        size_t n = 0;
        uint8_t datagram[PlatDiscoveryPacket::kReplySize + 1];
        for (auto quietEnd = std::chrono::steady_clock::now() + 300ms; std::chrono::steady_clock::now() < quietEnd;) {
            size_t size = 0;
            PlatEndpoint from;
            if (forger.ReceiveFrom(datagram, size, from) != PlatSocket::Io::Done) {
                std::this_thread::sleep_for(2ms);
                continue;
            }
            const auto reply = PlatDiscoveryPacket::Decode(std::span(datagram, std::min(size, sizeof datagram)));
            n += reply && reply->kind == PlatDiscoveryPacket::Kind::Reply;
            quietEnd = std::chrono::steady_clock::now() + 300ms;
        }
        return n;
    };
    PlatDiscoveryPacket probe;
    probe.application = kApp;
    probe.padded = false;
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(forger.SendTo(to, probe.Encode()));
    EXPECT_EQ(replies(), 0u);

    probe.padded = true;
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(forger.SendTo(to, probe.Encode()));
    const size_t answered = replies();
    EXPECT_GE(answered, 1u);
    EXPECT_LE(answered, 2 * PlatProbeLimit::kPerWindow);  // the flood may straddle two windows
    EXPECT_EQ(host.log->Errors(), 0);
}

TEST(TcpTransport, AFloodOfMadeUpSessionsIsHeldToTheListingsCap)
{
    // A machine on the network that answers each probe with many sessions.
    StandIn liar;
    Machine ann(liar.Port());
    ASSERT_TRUE(liar.AwaitProbe(ann));

    std::vector<PlatSessionInfo> found;
    PlatDiscoveryPacket reply = StandIn::Reply();
    reply.session.name = "Fake";
    reply.port = 1;
    for (int batch = 0; batch < 4; ++batch) {
        for (int i = 0; i < 50; ++i) {
            reply.session.instance = PlatGuid::Random();
            ASSERT_TRUE(liar.socket.SendTo(liar.prober, reply.Encode()));
        }
        // The last one sent is the latest heard, so it is listed.
        ASSERT_TRUE(WaitFor([&] {
            ann->EnumSessions(0, PlatTransport::kEnumAsync, found);
            return std::any_of(found.begin(), found.end(),
                               [&](const PlatSessionInfo& info) { return info.instance == reply.session.instance; });
        }));
    }
    EXPECT_EQ(found.size(), PlatTcpTransport::kMaxFound);
}

TEST(TcpTransport, JoinFailsCleanlyForUnknownOrVanishedSessions)
{
    Machine ann(1);  // nobody answers here
    int32_t id = 0;
    EXPECT_EQ(ann->Join(PlatGuid::Random(), "Ann", id), Result::UnknownSession);
    std::vector<PlatSessionInfo> found;
    EXPECT_EQ(ann->EnumSessions(100, 0, found), Result::Ok);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(ann->Leave(), Result::NotConnected);
}

}  // namespace
