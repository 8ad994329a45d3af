#include "Plat/PlatTcpTransport.h"

#include <algorithm>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "Plat/PlatDiscoveryPacket.h"

namespace {

constexpr size_t kAcceptsPerTurn = 64;
constexpr size_t kMaxPending = 8u << 20;                      // unsent bytes a peer may leave before it is dropped
constexpr size_t kReadsPerTurn = 16;                          // per link and turn of the I/O loop
constexpr auto kFlushTime = std::chrono::milliseconds(1000);  // a closing link's last chance to flush
constexpr auto kProbeInterval = std::chrono::milliseconds(1000);
constexpr auto kAsyncProbeInterval = std::chrono::milliseconds(500);
constexpr auto kFoundLifetime = std::chrono::milliseconds(5000);
constexpr auto kFirstJoinPause = std::chrono::milliseconds(10);  // doubled after each attempt a join makes
constexpr auto kLongestJoinPause = std::chrono::milliseconds(500);

}  // namespace

// Holds the lock; on leaving, writes the gathered log lines after unlocking.
class PlatTcpTransport::Guard {
public:
    explicit Guard(PlatTcpTransport& t) : m_t(t), m_lock(t.m_mutex) {}
    ~Guard()
    {
        std::vector<std::string> lines = m_t.TakeLog();
        m_lock.unlock();
        for (const std::string& line : lines)
            m_t.m_config.log(line);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    std::unique_lock<std::mutex>& Lock() noexcept { return m_lock; }

private:
    PlatTcpTransport& m_t;
    std::unique_lock<std::mutex> m_lock;
};

PlatTcpTransport::PlatTcpTransport(PlatTransportConfig config)
    : m_config(std::move(config)),
      m_star(*this, m_config.application, m_config.heartbeatMs, m_config.silenceMs, m_config.greetingMs),
      m_readBuffer(PlatTransportFrame::kLengthField + PlatTransportFrame::kMaxBody),
      m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    m_thread = std::thread([this] { Run(); });
}

PlatTcpTransport::~PlatTcpTransport()
{
    Leave();
    {
        Guard guard(*this);
        m_stop = true;
    }
    Wake();
    m_thread.join();
    if (m_wake >= 0)
        ::close(m_wake);
}

void PlatTcpTransport::Wake() const
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
}

std::vector<std::string> PlatTcpTransport::TakeLog()
{
    std::vector<std::string> lines;
    lines.swap(m_log);
    for (std::string& line : m_star.TakeLog())
        lines.push_back(std::move(line));
    return lines;
}

// ---- operations ----

PlatTransportResult PlatTcpTransport::Host(const PlatSessionDesc& desc, const std::string& playerName, int32_t& ownId)
{
    const std::optional<PlatEndpoint> at = PlatEndpoint::Parse(m_config.bindAddress, 0);
    std::string error;
    PlatSocket listen, discovery;
    if (at) {
        listen = PlatSocket::Listen(*at, error);
        if (listen.IsOpen())
            discovery = PlatSocket::BindDatagram({at->address, m_config.discoveryPort}, error);
    } else {
        error = "Bad bind address \"" + m_config.bindAddress + "\"";
    }
    Guard guard(*this);
    if (!discovery.IsOpen()) {
        m_log.push_back(error);
        return PlatTransportResult::Unavailable;
    }
    const PlatTransportResult result = m_star.Host(PlatGuid::Random(), desc, playerName, ownId);
    if (result == PlatTransportResult::Ok) {
        m_listen = std::move(listen);
        m_discovery = std::move(discovery);
        m_hostNoiseLogged = false;
        Wake();
    }
    return result;
}

PlatTransportResult PlatTcpTransport::Join(const PlatGuid& instance, const std::string& playerName, int32_t& ownId)
{
    PlatEndpoint endpoint;
    {
        Guard guard(*this);
        if (m_star.GetRole() != PlatStarSession::Role::Idle || !PlatStarSession::IsPlayerName(playerName))
            return PlatTransportResult::InvalidParams;
        const auto it = m_found.find(instance);
        if (it == m_found.end())
            return PlatTransportResult::UnknownSession;
        endpoint = it->second.endpoint;
    }
    // The star gives up on a silent host by its own clock; this bounds the
    // wait in real time whatever that clock does.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_config.silenceMs);
    auto pause = kFirstJoinPause;
    for (int cuts = 1;; ++cuts) {
        bool cut = false;
        const PlatTransportResult result = TryJoin(endpoint, instance, playerName, deadline, ownId, cut);
        if (!cut)
            return result;
        // A host with a burst of connections may close this one before it
        // has read the greeting: it is not an answer, so try again once the
        // burst may have passed, waiting longer the longer it lasts.
        if (deadline - Clock::now() <= pause) {
            m_config.log("Join given up: the host closed " + std::to_string(cuts) + " connections before it answered");
            return result;
        }
        m_config.sleep(pause);
        pause = std::min(pause * 2, kLongestJoinPause);
    }
}

PlatTransportResult PlatTcpTransport::TryJoin(const PlatEndpoint& endpoint, const PlatGuid& instance,
                                              const std::string& playerName, Clock::time_point deadline, int32_t& ownId,
                                              bool& cut)
{
    std::string error;
    PlatSocket socket = PlatSocket::Connect(endpoint, error);
    const uint32_t now = m_config.clock();
    Guard guard(*this);
    if (!socket.IsOpen()) {
        m_log.push_back(error);
        return PlatTransportResult::Unavailable;
    }
    const PlatLinkId id = m_nextLink;
    Link& link = m_links[m_nextLink++];
    link.socket = std::move(socket);
    link.connecting = true;
    m_joinCut = false;
    // The greeting goes out now if the connection is made already, else as
    // soon as the I/O thread sees it made.
    const PlatTransportResult result = m_star.Connect(id, instance, playerName, now);
    if (result != PlatTransportResult::Ok) {
        m_doomed.push_back(std::move(link.socket));
        m_links.erase(id);
        return result;
    }
    Wake();
    std::optional<PlatTransportResult> outcome;
    m_changed.wait_until(guard.Lock(), deadline, [&] { return (outcome = m_star.JoinOutcome(ownId)).has_value(); });
    if (!outcome) {
        m_star.Leave();
        Wake();
        return PlatTransportResult::TimedOut;
    }
    cut = *outcome == PlatTransportResult::Unavailable && m_joinCut;
    return *outcome;
}

PlatTransportResult PlatTcpTransport::Leave()
{
    Guard guard(*this);
    const PlatTransportResult result = m_star.Leave();
    if (m_listen.IsOpen())
        m_doomed.push_back(std::move(m_listen));
    if (m_discovery.IsOpen())
        m_doomed.push_back(std::move(m_discovery));
    Wake();
    // The goodbyes go out before Leave returns, so a program that ends next
    // still leaves in order.
    const auto deadline = Clock::now() + kFlushTime + std::chrono::milliseconds(500);
    m_changed.wait_until(guard.Lock(), deadline, [this] { return m_links.empty(); });
    return result;
}

PlatTransportResult PlatTcpTransport::SetSessionDesc(const PlatSessionDesc& desc)
{
    Guard guard(*this);
    return m_star.SetSessionDesc(desc);
}

PlatTransportResult PlatTcpTransport::EnumSessions(uint32_t timeoutMs, uint32_t flags,
                                                   std::vector<PlatSessionInfo>& sessions)
{
    const std::vector<PlatEndpoint> targets = ProbeTargets();
    Guard guard(*this);
    if (!m_prober.IsOpen()) {
        std::string error;
        const std::optional<PlatEndpoint> at = PlatEndpoint::Parse(m_config.bindAddress, 0);
        if (at)
            m_prober = PlatSocket::BindDatagram(*at, error);
        if (!m_prober.IsOpen()) {
            m_log.push_back(at ? error : "Bad bind address \"" + m_config.bindAddress + "\"");
            return PlatTransportResult::Unavailable;
        }
        Wake();
    }
    m_probeNoiseLogged = false;
    const auto start = Clock::now();
    if (flags & kEnumAsync) {
        if (start - m_lastProbe >= kAsyncProbeInterval)
            SendProbes(targets);
        std::erase_if(m_found, [&](const auto& entry) { return start - entry.second.seen > kFoundLifetime; });
    } else {
        m_found.clear();
        SendProbes(targets);
        const auto deadline = start + std::chrono::milliseconds(timeoutMs);
        for (auto next = start + kProbeInterval; Clock::now() < deadline;) {
            m_changed.wait_until(guard.Lock(), std::min(deadline, next));
            if (Clock::now() >= next && Clock::now() < deadline) {
                SendProbes(targets);
                next += kProbeInterval;
            }
        }
    }
    sessions.clear();
    for (const auto& [instance, found] : m_found)
        if (!(flags & kEnumAvailable) || found.info.IsAvailable())
            sessions.push_back(found.info);
    return PlatTransportResult::Ok;
}

PlatTransportResult PlatTcpTransport::Send(int32_t from, int32_t to, std::span<const uint8_t> bytes)
{
    Guard guard(*this);
    const PlatTransportResult result = m_star.Send(from, to, bytes);
    Wake();
    return result;
}

PlatTransportResult PlatTcpTransport::Receive(int32_t& from, int32_t& to, std::span<uint8_t> buffer, size_t& size)
{
    Guard guard(*this);
    const bool full = m_star.InboxFull();
    const PlatTransportResult result = m_star.Receive(from, to, buffer, size);
    // The I/O thread reads from the host again.
    if (full && !m_star.InboxFull())
        Wake();
    return result;
}

uint32_t PlatTcpTransport::MessageCount() const
{
    std::lock_guard lock(m_mutex);
    return m_star.MessageCount();
}

PlatTransportResult PlatTcpTransport::GetPlayerName(int32_t id, std::string& name) const
{
    std::lock_guard lock(m_mutex);
    return m_star.PlayerName(id, name);
}

PlatTransportResult PlatTcpTransport::GetServerPlayer(int32_t& id) const
{
    std::lock_guard lock(m_mutex);
    return m_star.ServerPlayer(id);
}

uint16_t PlatTcpTransport::ListenPort() const
{
    std::lock_guard lock(m_mutex);
    return m_listen.IsOpen() ? m_listen.LocalEndpoint().port : 0;
}

uint16_t PlatTcpTransport::DiscoveryPort() const
{
    std::lock_guard lock(m_mutex);
    return m_discovery.IsOpen() ? m_discovery.LocalEndpoint().port : 0;
}

// ---- links ----

void PlatTcpTransport::Write(PlatLinkId id, std::span<const uint8_t> bytes)
{
    Relay(id, bytes, 0);
}

void PlatTcpTransport::Relay(PlatLinkId id, std::span<const uint8_t> bytes, PlatLinkId from)
{
    const auto it = m_links.find(id);
    if (it == m_links.end() || it->second.closing || it->second.failed)
        return;
    // Nothing more passes on from a sender dropped for what it sent.
    if (const auto sender = m_links.find(from); from && (sender == m_links.end() || sender->second.failed))
        return;
    Link& link = it->second;
    if (!link.out.Pending())
        link.lastTaken = Clock::now();
    link.out.Append(bytes, from);
    if (link.out.Pending() > kMaxPending)
        Overfull(id, link);
    // While the connection is being made the socket takes nothing.
    if (!link.failed)
        Flush(link);
}

void PlatTcpTransport::Overfull(PlatLinkId id, Link& link)
{
    // A peer that reads a little slower than a flood comes is not to blame:
    // the player who sent most of what waits for it goes, and what of that
    // has not begun going out is let go.
    if (const PlatLinkId hog = link.out.Hog()) {
        // A sender dropped already may have left writes here too.
        if (const auto sender = m_links.find(hog); sender != m_links.end() && !sender->second.failed) {
            m_log.push_back("NET ERROR: link " + std::to_string(hog) + " sent more than link " + std::to_string(id) +
                            " takes (" + std::to_string(link.out.Pending()) + " bytes waiting); connection closed");
            sender->second.failed = true;
        }
        link.out.Discard(hog);
        if (link.out.Pending() <= kMaxPending)
            return;
    }
    m_log.push_back("NET ERROR: peer on link " + std::to_string(id) + " reads nothing (" +
                    std::to_string(link.out.Pending()) + " bytes waiting); connection closed");
    link.failed = true;
}

void PlatTcpTransport::Close(PlatLinkId id)
{
    const auto it = m_links.find(id);
    if (it == m_links.end() || it->second.closing)
        return;
    it->second.closing = true;
    it->second.closeBy = Clock::now() + kFlushTime;
}

void PlatTcpTransport::Flush(Link& link)
{
    while (link.out.Pending()) {
        size_t done = 0;
        const PlatSocket::Io io = link.socket.Send(link.out.Unsent(), done);
        if (io == PlatSocket::Io::WouldBlock)
            return;
        if (io != PlatSocket::Io::Done) {
            link.failed = true;
            return;
        }
        link.connecting = false;  // the socket took bytes: the connection is made
        link.lastTaken = Clock::now();
        link.out.Sent(done);
    }
}

// ---- the I/O thread ----

void PlatTcpTransport::Run()
{
    const int pollMs = static_cast<int>(std::clamp<uint32_t>(m_config.heartbeatMs / 4, 5, 250));
    std::vector<pollfd> fds;
    std::vector<PlatLinkId> ids;  // the link of each entry after the fixed ones
    for (;;) {
        fds.clear();
        ids.clear();
        {
            Guard guard(*this);
            if (m_stop)
                return;
            m_doomed.clear();
            fds.push_back({m_wake, POLLIN, 0});
            fds.push_back({m_listen.Fd(), POLLIN, 0});
            fds.push_back({m_discovery.Fd(), POLLIN, 0});
            fds.push_back({m_prober.Fd(), POLLIN, 0});
            for (const auto& [id, link] : m_links) {
                // A closing link is only flushed: what its peer still sends is
                // not read; nor is anything while the program's inbox is full.
                const bool pending = link.connecting || link.out.Pending();
                const bool reading = !link.closing && !m_star.InboxFull();
                const short events = static_cast<short>((reading ? POLLIN : 0) | (pending ? POLLOUT : 0));
                fds.push_back({link.socket.Fd(), events, 0});
                ids.push_back(id);
            }
        }
        // Entries of closed sockets hold -1, which poll passes over.
        ::poll(fds.data(), fds.size(), pollMs);
        const uint32_t now = m_config.clock();
        Guard guard(*this);
        if (fds[0].revents) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t n = ::read(m_wake, &count, sizeof count);
        }
        if (fds[1].revents && m_listen.Fd() == fds[1].fd)
            AcceptJoiners(now);
        if (fds[2].revents && m_discovery.Fd() == fds[2].fd)
            AnswerProbes(now);
        if (fds[3].revents && m_prober.Fd() == fds[3].fd)
            TakeReplies();
        for (size_t i = 0; i < ids.size(); ++i)
            if (fds[4 + i].revents)
                Serve(ids[i], fds[4 + i].revents, now);
        m_star.Tick(now);
        Settle();
        m_changed.notify_all();
    }
}

void PlatTcpTransport::Serve(PlatLinkId id, short events, uint32_t now)
{
    auto it = m_links.find(id);
    if (it == m_links.end() || it->second.closing || it->second.failed)
        return;
    Link& link = it->second;
    if (link.connecting) {
        if (link.socket.PendingError() != 0) {
            link.failed = true;
            return;
        }
        link.connecting = false;
    }
    if (events & POLLOUT)
        Flush(link);
    if (!(events & (POLLIN | POLLHUP | POLLERR)))
        return;
    for (size_t turn = 0; turn < kReadsPerTurn; ++turn) {
        size_t done = 0;
        const PlatSocket::Io io = link.socket.Receive(m_readBuffer, done);
        if (io == PlatSocket::Io::WouldBlock)
            return;
        if (io != PlatSocket::Io::Done) {
            link.failed = true;
            return;
        }
        m_star.Received(id, std::span(m_readBuffer).first(done), now);
        // The star may have let go of the link over what it read, the link
        // may have been dropped for what it sent, or the inbox may be full.
        it = m_links.find(id);
        if (it == m_links.end() || it->second.closing || it->second.failed || m_star.InboxFull())
            return;
    }
}

void PlatTcpTransport::Settle()
{
    const auto now = Clock::now();
    // Broken links are lost to the star, which then lets go of them. So is a
    // peer that has taken nothing for the silence time, since what waits for
    // it would otherwise be charged to those who sent it.
    std::vector<PlatLinkId> broken;
    for (auto& [id, link] : m_links) {
        if (!link.failed && !link.closing && !link.connecting && link.out.Pending() &&
            now - link.lastTaken > std::chrono::milliseconds(m_config.silenceMs)) {
            m_log.push_back("NET ERROR: peer on link " + std::to_string(id) + " took none of " +
                            std::to_string(link.out.Pending()) + " bytes for " + std::to_string(m_config.silenceMs) +
                            " ms; connection closed");
            link.failed = true;
        }
        if (link.failed && !link.closing) {
            broken.push_back(id);
            // A join whose connection was made and then closed unanswered.
            m_joinCut = m_joinCut || (m_star.GetRole() == PlatStarSession::Role::Joining && !link.connecting);
        }
    }
    for (PlatLinkId id : broken)
        m_star.Lost(id);

    for (auto it = m_links.begin(); it != m_links.end();) {
        Link& link = it->second;
        if (link.closing && !link.failed && !link.connecting)
            Flush(link);
        const bool flushed = !link.out.Pending();
        if (link.closing && (link.failed || link.connecting || flushed || now >= link.closeBy)) {
            if (!link.failed)
                link.socket.Finish();
            it = m_links.erase(it);
        } else {
            ++it;
        }
    }
}

void PlatTcpTransport::AcceptJoiners(uint32_t now)
{
    // The star bounds the links: seated players by the session's limit, the
    // others by its cap on links waiting to greet.
    for (size_t turn = 0; turn < kAcceptsPerTurn; ++turn) {
        PlatSocket socket = m_listen.Accept();
        if (!socket.IsOpen())
            return;
        if (m_star.Waiting().size() >= PlatStarSession::kMaxGreeting)
            ReadWaiting(now);
        const PlatLinkId id = m_nextLink++;
        m_links[id].socket = std::move(socket);
        m_star.Accept(id, now);
    }
}

void PlatTcpTransport::ReadWaiting(uint32_t now)
{
    for (PlatLinkId id : m_star.Waiting()) {
        Serve(id, POLLIN, now);
        // A link found broken goes now, so it is not a live one that makes room.
        const auto it = m_links.find(id);
        if (it != m_links.end() && it->second.failed && !it->second.closing)
            m_star.Lost(id);
    }
}

// ---- discovery ----

std::vector<PlatEndpoint> PlatTcpTransport::ProbeTargets() const
{
    std::vector<PlatEndpoint> targets;
    for (const std::string& host : m_config.peers) {
        const std::vector<uint32_t> addresses = PlatSocket::Resolve(host);
        if (addresses.empty())
            m_config.log("Peer \"" + host + "\" not found");
        for (uint32_t address : addresses)
            targets.push_back({address, m_config.discoveryPort});
    }
    if (m_config.broadcast)
        for (uint32_t address : PlatSocket::BroadcastAddresses())
            targets.push_back({address, m_config.discoveryPort});
    return targets;
}

void PlatTcpTransport::SendProbes(const std::vector<PlatEndpoint>& targets)
{
    PlatDiscoveryPacket probe;
    probe.application = m_config.application;
    const std::vector<uint8_t> padded = probe.Encode();
    for (const PlatEndpoint& target : targets)
        m_prober.SendTo(target, padded);
    m_lastProbe = Clock::now();
}

void PlatTcpTransport::ReadDiscovery(const PlatSocket& socket, PlatDiscoveryPacket::Kind kind, bool& noiseLogged,
                                     const std::function<void(const PlatDiscoveryPacket&, const PlatEndpoint&)>& take)
{
    uint8_t datagram[PlatDiscoveryPacket::kReplySize + 1];
    for (int turn = 0; turn < 64; ++turn) {
        size_t size = 0;
        PlatEndpoint from;
        if (socket.ReceiveFrom(datagram, size, from) != PlatSocket::Io::Done)
            return;
        const auto packet = PlatDiscoveryPacket::Decode(std::span(datagram, std::min(size, sizeof datagram)));
        if (!packet || size > sizeof datagram) {
            // At most one line for a burst of noise.
            if (!noiseLogged)
                m_log.push_back("NET ERROR: discovery datagram from " + from.ToString() + " (" + std::to_string(size) +
                                " bytes) not understood; ignored");
            noiseLogged = true;
        } else if (packet->kind == kind && packet->application == m_config.application) {
            take(*packet, from);
        }
    }
}

void PlatTcpTransport::AnswerProbes(uint32_t now)
{
    ReadDiscovery(m_discovery, PlatDiscoveryPacket::Kind::Probe, m_hostNoiseLogged,
                  [this, now](const PlatDiscoveryPacket& probe, const PlatEndpoint& from) {
                      // A reply is no longer than the probe, and few go to one address.
                      if (!probe.padded || !m_probeLimit.Allow(from.address, now))
                          return;
                      PlatDiscoveryPacket reply;
                      reply.kind = PlatDiscoveryPacket::Kind::Reply;
                      reply.application = m_config.application;
                      reply.session = m_star.Info();
                      reply.port = m_listen.LocalEndpoint().port;
                      m_discovery.SendTo(from, reply.Encode());
                  });
}

void PlatTcpTransport::TakeReplies()
{
    ReadDiscovery(m_prober, PlatDiscoveryPacket::Kind::Reply, m_probeNoiseLogged,
                  [this](const PlatDiscoveryPacket& reply, const PlatEndpoint& from) {
                      // Anyone may answer: made-up sessions push out those heard from longest ago.
                      if (m_found.size() >= kMaxFound && !m_found.count(reply.session.instance))
                          m_found.erase(
                              std::min_element(m_found.begin(), m_found.end(), [](const auto& a, const auto& b) {
                                  return a.second.seen < b.second.seen;
                              }));
                      // Joins go to the address the reply came from, at the port it names.
                      m_found[reply.session.instance] = {reply.session, {from.address, reply.port}, Clock::now()};
                  });
}
