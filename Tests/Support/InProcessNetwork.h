#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Plat/PlatStarSession.h"
#include "Plat/PlatTransport.h"

class InProcessTransport;

// Several machines in one process, speaking the star's real frames over
// in-memory links. Delivery is deterministic: what a call writes is delivered,
// oldest first, before the call returns; time moves only by Advance.
class InProcessNetwork {
public:
    explicit InProcessNetwork(uint32_t heartbeatMs = 1000, uint32_t silenceMs = 10000);
    ~InProcessNetwork();
    InProcessNetwork(const InProcessNetwork&) = delete;
    InProcessNetwork& operator=(const InProcessNetwork&) = delete;

    // A machine on this network; the network must outlive it.
    std::unique_ptr<InProcessTransport> Add(const PlatGuid& application);

    uint32_t Now() const noexcept { return m_now; }
    // Moves the fake clock on in steps of half a heartbeat, each machine
    // beating and watching for silence at every step.
    void Advance(uint32_t ms);
    // Delivers everything in flight.
    void Pump();
    // The machine stops dead: nothing more leaves or reaches it, no goodbye;
    // the others find out by its silence.
    void Vanish(InProcessTransport& machine);
    // Raw bytes as though from wrote them on its link to to; false when the
    // two are not linked.
    bool Inject(const InProcessTransport& from, const InProcessTransport& to, std::vector<uint8_t> bytes);

private:
    friend class InProcessTransport;

    struct Link {
        InProcessTransport* owner;
        PlatLinkId peer;
        bool closed = false;
    };
    struct Delivery {
        PlatLinkId to;
        bool lost;  // the other end closed
        std::vector<uint8_t> bytes;
    };

    // A client and the host it joins: the pair of link ids (client's, host's).
    std::pair<PlatLinkId, PlatLinkId> Connect(InProcessTransport& client, InProcessTransport& host);
    void Write(PlatLinkId link, std::span<const uint8_t> bytes);
    void Close(PlatLinkId link);
    InProcessTransport* FindHost(const PlatGuid& instance) const;
    void Remove(InProcessTransport& machine);

    const uint32_t m_heartbeatMs;
    const uint32_t m_silenceMs;
    uint32_t m_now = 0;
    PlatLinkId m_nextLink = 1;
    uint32_t m_instances = 0;
    std::map<PlatLinkId, Link> m_links;
    std::deque<Delivery> m_inFlight;
    std::vector<InProcessTransport*> m_machines;
};

// One machine of an InProcessNetwork.
class InProcessTransport final : public PlatTransport, private PlatStarLinks {
public:
    ~InProcessTransport() override;

    PlatTransportResult Host(const PlatSessionDesc& desc, const std::string& playerName, int32_t& ownId) override;
    PlatTransportResult Join(const PlatGuid& instance, const std::string& playerName, int32_t& ownId) override;
    PlatTransportResult Leave() override;
    PlatTransportResult SetSessionDesc(const PlatSessionDesc& desc) override;
    PlatTransportResult EnumSessions(uint32_t timeoutMs, uint32_t flags,
                                     std::vector<PlatSessionInfo>& sessions) override;
    uint32_t GuaranteedTimeout() const override;
    PlatTransportResult Send(int32_t from, int32_t to, std::span<const uint8_t> bytes) override;
    PlatTransportResult Receive(int32_t& from, int32_t& to, std::span<uint8_t> buffer, size_t& size) override;
    uint32_t MessageCount() const override;
    PlatTransportResult GetPlayerName(int32_t id, std::string& name) const override;
    PlatTransportResult GetServerPlayer(int32_t& id) const override;

    // The log lines written so far, taken.
    std::vector<std::string> TakeLog();

private:
    friend class InProcessNetwork;

    InProcessTransport(InProcessNetwork& network, const PlatGuid& application);
    void Write(PlatLinkId link, std::span<const uint8_t> bytes) override;
    void Close(PlatLinkId link) override;
    PlatTransportResult Pumped(PlatTransportResult result);

    InProcessNetwork& m_network;
    PlatStarSession m_star;
    bool m_vanished = false;
    std::vector<std::string> m_log;
};
