/*
 * Carries frames between star sessions through one queue. A transport's call into its session
 * comes back through Write or Close, which only queue a delivery; Pump then hands the queued items
 * to the receiving sessions. A connection is two Link records, each naming the other as peer, so
 * each end closes on its own. The network keeps plain pointers to its transports, which take
 * themselves off in their destructors.
 */
#include "Support/InProcessNetwork.h"

#include <algorithm>
#include <stdexcept>

InProcessNetwork::InProcessNetwork(uint32_t heartbeatMs, uint32_t silenceMs)
    : m_heartbeatMs(heartbeatMs), m_silenceMs(silenceMs)
{
}

InProcessNetwork::~InProcessNetwork() = default;

std::unique_ptr<InProcessTransport> InProcessNetwork::Add(const PlatGuid& application)
{
    // The constructor is private and open to this class as a friend, so std::make_unique could not
    // call it.
    std::unique_ptr<InProcessTransport> machine(new InProcessTransport(*this, application));
    m_machines.push_back(machine.get());
    return machine;
}

void InProcessNetwork::Remove(InProcessTransport& machine)
{
    // Links are marked closed but kept in the map: a delivery already queued for one is still
    // looked up with at(), which throws on a missing id.
    for (auto& [id, link] : m_links)
        if (link.owner == &machine)
            link.closed = true;
    std::erase(m_machines, &machine);
}

void InProcessNetwork::Advance(uint32_t ms)
{
    // At least 1, or a heartbeat of 0 or 1 would give empty slices and an endless loop. With a
    // heartbeat of 1000, Advance(1200) runs slices of 500, 500 and 200.
    const uint32_t step = std::max<uint32_t>(1, m_heartbeatMs / 2);
    while (ms > 0) {
        const uint32_t slice = std::min(ms, step);
        m_now += slice;
        ms -= slice;
        for (InProcessTransport* machine : m_machines)
            if (!machine->m_vanished)
                machine->m_star.Tick(m_now);
        // Pumping after each slice lets the beats arrive before the next tick looks for silence.
        Pump();
    }
}

void InProcessNetwork::Pump()
{
    // Each delivery may answer, but a conversation that never ends is a fault.
    for (int budget = 1000000; !m_inFlight.empty(); --budget) {
        // Dropped deliveries use up the budget too; it throws only if something is still queued
        // after 1,000,000 of them.
        if (budget == 0)
            throw std::runtime_error("in-process network never fell quiet");
        // Taken off the queue before the session is called, because its answer may push onto the
        // same queue.
        Delivery d = std::move(m_inFlight.front());
        m_inFlight.pop_front();
        Link& link = m_links.at(d.to);
        // closed is tested first: the owner of a closed link may already be destroyed.
        if (link.closed || link.owner->m_vanished)
            continue;
        if (d.lost) {
            // Closed before the session hears of it, so whatever it writes to this link in reply
            // is dropped and no second loss notice goes back.
            link.closed = true;
            link.owner->m_star.Lost(d.to);
        } else {
            link.owner->m_star.Received(d.to, d.bytes, m_now);
        }
    }
    for (InProcessTransport* machine : m_machines)
        for (std::string& line : machine->m_star.TakeLog())
            machine->m_log.push_back(std::move(line));
}

void InProcessNetwork::Vanish(InProcessTransport& machine)
{
    // Only the vanished machine's own ends close, and no loss notice is queued. The other ends
    // stay open, and what they write is dropped in Pump.
    machine.m_vanished = true;
    for (auto& [id, link] : m_links)
        if (link.owner == &machine)
            link.closed = true;
}

bool InProcessNetwork::Inject(const InProcessTransport& from, const InProcessTransport& to, std::vector<uint8_t> bytes)
{
    for (const auto& [id, link] : m_links) {
        if (link.owner == &from && !link.closed && m_links.at(link.peer).owner == &to) {
            // True means only that the bytes were queued; Pump still drops them if the receiving
            // end is closed or its machine has vanished.
            m_inFlight.push_back({link.peer, false, std::move(bytes)});
            Pump();
            return true;
        }
    }
    return false;
}

std::pair<PlatLinkId, PlatLinkId> InProcessNetwork::Connect(InProcessTransport& client, InProcessTransport& host)
{
    // Ids are never reused: the first join on a new network gets links 1 and 2, the next 3 and 4.
    const PlatLinkId clientLink = m_nextLink++;
    const PlatLinkId hostLink = m_nextLink++;
    m_links[clientLink] = {&client, hostLink};
    m_links[hostLink] = {&host, clientLink};
    return {clientLink, hostLink};
}

void InProcessNetwork::Write(PlatLinkId link, std::span<const uint8_t> bytes)
{
    const Link& from = m_links.at(link);
    // Addressed to the peer's id, since each session knows a connection by its own end. The bytes
    // are copied because delivery comes after the caller's span may be gone.
    if (!from.closed && !from.owner->m_vanished)
        m_inFlight.push_back({from.peer, false, std::vector<uint8_t>(bytes.begin(), bytes.end())});
}

void InProcessNetwork::Close(PlatLinkId link)
{
    Link& from = m_links.at(link);
    if (from.closed || from.owner->m_vanished)
        return;
    from.closed = true;
    // The notice waits behind bytes written earlier, so the other end receives those before it
    // learns of the loss.
    m_inFlight.push_back({from.peer, true, {}});
}

InProcessTransport* InProcessNetwork::FindHost(const PlatGuid& instance) const
{
    for (InProcessTransport* machine : m_machines)
        if (!machine->m_vanished && machine->m_star.GetRole() == PlatStarSession::Role::Host &&
            machine->m_star.Info().instance == instance)
            return machine;
    return nullptr;
}

// ---- InProcessTransport ----

InProcessTransport::InProcessTransport(InProcessNetwork& network, const PlatGuid& application)
    : m_network(network), m_star(*this, application, network.m_heartbeatMs, network.m_silenceMs)
{
}

InProcessTransport::~InProcessTransport()
{
    // Leave pumps, so the others get the goodbye while the links are still open. Remove must
    // follow in either case, before the network's pointer to this machine goes stale.
    if (!m_vanished)
        Leave();
    m_network.Remove(*this);
}

PlatTransportResult InProcessTransport::Pumped(PlatTransportResult result)
{
    // The session call is evaluated as the argument, so it has run, and queued its frames, before
    // this pump delivers them.
    m_network.Pump();
    return result;
}

PlatTransportResult InProcessTransport::Host(const PlatSessionDesc& desc, const std::string& playerName, int32_t& ownId)
{
    // Instances numbered in order, so listings come out the same every run.
    const PlatGuid instance = PlatGuid::FromFields(++m_network.m_instances, 0, 0, {});
    return Pumped(m_star.Host(instance, desc, playerName, ownId));
}

PlatTransportResult InProcessTransport::Join(const PlatGuid& instance, const std::string& playerName, int32_t& ownId)
{
    InProcessTransport* host = m_network.FindHost(instance);
    // Tested before the role and the name, so a bad name with an unknown instance gives
    // UnknownSession.
    if (!host)
        return PlatTransportResult::UnknownSession;
    // Refused before Connect, so no links are made for a join that cannot begin.
    if (m_star.GetRole() != PlatStarSession::Role::Idle || !PlatStarSession::IsPlayerName(playerName))
        return PlatTransportResult::InvalidParams;
    const auto [clientLink, hostLink] = m_network.Connect(*this, *host);
    // The host takes up its end first, so it knows the link when the client's first frames are
    // delivered.
    host->m_star.Accept(hostLink, m_network.Now());
    m_star.Connect(clientLink, instance, playerName, m_network.Now());
    m_network.Pump();
    // The pump has run the whole exchange. If there is still no outcome, nothing more is in
    // flight, so it counts as timed out at once.
    return m_star.JoinOutcome(ownId).value_or(PlatTransportResult::TimedOut);
}

PlatTransportResult InProcessTransport::Leave()
{
    return Pumped(m_star.Leave());
}

PlatTransportResult InProcessTransport::SetSessionDesc(const PlatSessionDesc& desc)
{
    return m_star.SetSessionDesc(desc);
}

PlatTransportResult InProcessTransport::EnumSessions(uint32_t, uint32_t flags, std::vector<PlatSessionInfo>& sessions)
{
    sessions.clear();
    // Reads the other machines directly, so the timeout is not needed. Sessions come in the order
    // their machines were added, and without kEnumAvailable the unavailable ones are listed too.
    for (InProcessTransport* machine : m_network.m_machines) {
        if (machine == this || machine->m_vanished || machine->m_star.GetRole() != PlatStarSession::Role::Host)
            continue;
        const PlatSessionInfo info = machine->m_star.Info();
        if (!(flags & kEnumAvailable) || info.IsAvailable())
            sessions.push_back(info);
    }
    return PlatTransportResult::Ok;
}

uint32_t InProcessTransport::GuaranteedTimeout() const
{
    return m_network.m_silenceMs;
}

PlatTransportResult InProcessTransport::Send(int32_t from, int32_t to, std::span<const uint8_t> bytes)
{
    return Pumped(m_star.Send(from, to, bytes));
}

PlatTransportResult InProcessTransport::Receive(int32_t& from, int32_t& to, std::span<uint8_t> buffer, size_t& size)
{
    return m_star.Receive(from, to, buffer, size);
}

uint32_t InProcessTransport::MessageCount() const
{
    return m_star.MessageCount();
}

PlatTransportResult InProcessTransport::GetPlayerName(int32_t id, std::string& name) const
{
    return m_star.PlayerName(id, name);
}

PlatTransportResult InProcessTransport::GetServerPlayer(int32_t& id) const
{
    return m_star.ServerPlayer(id);
}

std::vector<std::string> InProcessTransport::TakeLog()
{
    // Lines Pump has already collected are older, so the session's remaining ones go after them.
    for (std::string& line : m_star.TakeLog())
        m_log.push_back(std::move(line));
    std::vector<std::string> lines;
    lines.swap(m_log);
    return lines;
}

void InProcessTransport::Write(PlatLinkId link, std::span<const uint8_t> bytes)
{
    m_network.Write(link, bytes);
}

void InProcessTransport::Close(PlatLinkId link)
{
    m_network.Close(link);
}
