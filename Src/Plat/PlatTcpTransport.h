#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "Plat/PlatDiscoveryPacket.h"
#include "Plat/PlatProbeLimit.h"
#include "Plat/PlatSendBuffer.h"
#include "Plat/PlatSocket.h"
#include "Plat/PlatStarSession.h"
#include "Plat/PlatTransport.h"
#include "Plat/PlatTransportConfig.h"

// The transport over the network: a TCP star whose host listens on a free
// port, found by UDP discovery. One I/O thread serves every socket, the
// heartbeats and the silence watch; one lock guards the whole transport, and
// nothing outside it (the log, the clock) is called under it.
class PlatTcpTransport final : public PlatTransport, private PlatStarLinks {
public:
    explicit PlatTcpTransport(PlatTransportConfig config);
    ~PlatTcpTransport() override;
    PlatTcpTransport(const PlatTcpTransport&) = delete;
    PlatTcpTransport& operator=(const PlatTcpTransport&) = delete;

    PlatTransportResult Host(const PlatSessionDesc& desc, const std::string& playerName, int32_t& ownId) override;
    PlatTransportResult Join(const PlatGuid& instance, const std::string& playerName, int32_t& ownId) override;
    PlatTransportResult Leave() override;
    PlatTransportResult SetSessionDesc(const PlatSessionDesc& desc) override;
    PlatTransportResult EnumSessions(uint32_t timeoutMs, uint32_t flags,
                                     std::vector<PlatSessionInfo>& sessions) override;
    uint32_t GuaranteedTimeout() const override { return m_config.silenceMs; }
    PlatTransportResult Send(int32_t from, int32_t to, std::span<const uint8_t> bytes) override;
    PlatTransportResult Receive(int32_t& from, int32_t& to, std::span<uint8_t> buffer, size_t& size) override;
    uint32_t MessageCount() const override;
    PlatTransportResult GetPlayerName(int32_t id, std::string& name) const override;
    PlatTransportResult GetServerPlayer(int32_t& id) const override;

    // The sessions a listing holds at most.
    static constexpr size_t kMaxFound = 64;

    // While hosting: the ports joins and probes arrive at; 0 otherwise.
    uint16_t ListenPort() const;
    uint16_t DiscoveryPort() const;

private:
    using Clock = std::chrono::steady_clock;
    class Guard;

    struct Link {
        PlatSocket socket;
        PlatSendBuffer out;
        bool connecting = false;
        bool closing = false;  // the star let go: flush, then close
        bool failed = false;   // the socket broke, or the peer reads nothing
        Clock::time_point closeBy;
        Clock::time_point lastTaken;  // when the peer last took bytes, or was first left some
    };
    struct Found {
        PlatSessionInfo info;
        PlatEndpoint endpoint;
        Clock::time_point seen;
    };

    // PlatStarLinks, under the lock.
    void Write(PlatLinkId link, std::span<const uint8_t> bytes) override;
    void Relay(PlatLinkId link, std::span<const uint8_t> bytes, PlatLinkId from) override;
    // More waits unsent for the link than it may hold.
    void Overfull(PlatLinkId id, Link& link);
    void Close(PlatLinkId link) override;

    // One connection and greeting; cut tells that the host closed the
    // connection without an answer.
    PlatTransportResult TryJoin(const PlatEndpoint& endpoint, const PlatGuid& instance, const std::string& playerName,
                                Clock::time_point deadline, int32_t& ownId, bool& cut);
    void Run();
    void Serve(PlatLinkId id, short events, uint32_t now);
    void Flush(Link& link);
    void AcceptJoiners(uint32_t now);
    // At the cap on links waiting to greet the star closes the one that has
    // waited longest. A burst of connections is accepted before the turn's
    // reads, so the waiting links are read first: one whose greeting has
    // arrived is seated, never closed unread.
    void ReadWaiting(uint32_t now);
    void AnswerProbes(uint32_t now);
    void TakeReplies();
    void Settle();
    void SendProbes(const std::vector<PlatEndpoint>& targets);
    std::vector<PlatEndpoint> ProbeTargets() const;
    // Reads the waiting datagrams, a bounded number a turn, and hands on those
    // of this application and of that kind; anything unreadable is noise.
    void ReadDiscovery(const PlatSocket& socket, PlatDiscoveryPacket::Kind kind, bool& noiseLogged,
                       const std::function<void(const PlatDiscoveryPacket&, const PlatEndpoint&)>& take);
    void Wake() const;
    std::vector<std::string> TakeLog();

    const PlatTransportConfig m_config;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    PlatStarSession m_star;
    std::map<PlatLinkId, Link> m_links;
    PlatLinkId m_nextLink = 1;
    PlatSocket m_listen;
    PlatSocket m_discovery;            // a host's, answering probes
    PlatProbeLimit m_probeLimit;       // of the probes answered
    PlatSocket m_prober;               // sends probes, takes replies
    std::vector<PlatSocket> m_doomed;  // closed by the I/O thread, never while it polls them
    std::map<PlatGuid, Found> m_found;
    Clock::time_point m_lastProbe;
    bool m_joinCut = false;  // the joining link was closed by the host unanswered
    bool m_hostNoiseLogged = false;
    bool m_probeNoiseLogged = false;
    std::vector<std::string> m_log;
    std::vector<uint8_t> m_readBuffer;
    int m_wake = -1;
    bool m_stop = false;
    std::thread m_thread;
};
