/*
 * Keeps one session of a star network: a host that accepts links and routes between players, or a
 * client with a single link to that host. Bytes enter through Received, are cut into frames and go
 * to OnHostFrame or OnClientFrame by role; what is meant for the local player ends in one inbox,
 * where data and system messages wait in order until Receive takes them. Both sides share the peer
 * map (links) and the player map (ids and names), and Drop is the common way out for a link that
 * fails. Tick must be called regularly, since heartbeats and every timeout are judged there. Host
 * and Connect start only from Idle, so a session that has ended needs Leave first.
 */
#include "Plat/PlatStarSession.h"

#include <cstring>

namespace {

constexpr size_t kMaxPlayers = 64;  // the Accept frame counts players in a byte

// Gives a joining client the result for the host's refusal. Invalid shares the fallback after the
// switch with any value outside the enum, so the function returns Refused for both.
PlatTransportResult ResultOf(PlatTransportFrame::Refusal refusal)
{
    switch (refusal) {
    case PlatTransportFrame::Refusal::Closed:
        return PlatTransportResult::Closed;
    case PlatTransportFrame::Refusal::Full:
        return PlatTransportResult::Full;
    case PlatTransportFrame::Refusal::Unknown:
        return PlatTransportResult::UnknownSession;
    case PlatTransportFrame::Refusal::Version:
        return PlatTransportResult::VersionMismatch;
    case PlatTransportFrame::Refusal::Invalid:
        break;
    }
    return PlatTransportResult::Refused;
}

const char* RefusalText(PlatTransportFrame::Refusal refusal)
{
    switch (refusal) {
    case PlatTransportFrame::Refusal::Closed:
        return "session closed";
    case PlatTransportFrame::Refusal::Full:
        return "session full";
    case PlatTransportFrame::Refusal::Unknown:
        return "unknown session";
    case PlatTransportFrame::Refusal::Version:
        return "other version";
    case PlatTransportFrame::Refusal::Invalid:
        break;
    }
    return "bad greeting";
}

// Two id values are reserved as addresses and markers. Ids read from frames are tested here before
// they become map keys, and OnHello skips both when it numbers a player.
bool IsPlayerId(int32_t id) noexcept
{
    return id != PlatTransport::kAllPlayers && id != PlatTransport::kNoPlayer;
}

// The limit counts bytes, not characters, and an empty name passes. A zero byte inside the string
// is refused, since it would cut the name short wherever it is read as a C string.
bool IsSessionName(const std::string& name) noexcept
{
    return name.size() <= PlatTransport::kMaxSessionName && name.find('\0') == std::string::npos;
}

// The fixed part makes an empty message count too: 10 bytes cost 266, none cost 256. Queue adds
// this sum and Receive and Discard subtract it, so all three must use the same formula or m_unread
// drifts.
size_t Cost(const std::vector<uint8_t>& bytes) noexcept
{
    return bytes.size() + PlatStarSession::kMessageCost;
}

}  // namespace

PlatStarSession::PlatStarSession(PlatStarLinks& links, const PlatGuid& application, uint32_t heartbeatMs,
                                 uint32_t silenceMs, uint32_t greetingMs)
    : m_links(links), m_application(application), m_heartbeatMs(heartbeatMs), m_silenceMs(silenceMs),
      m_greetingMs(greetingMs)
{
}

bool PlatStarSession::IsPlayerName(const std::string& name) noexcept
{
    return name.size() <= PlatTransport::kMaxPlayerName && name.find('\0') == std::string::npos;
}

// ---- host side ----

PlatTransportResult PlatStarSession::Host(const PlatGuid& instance, const PlatSessionDesc& desc,
                                          const std::string& playerName, int32_t& ownId)
{
    if (m_role != Role::Idle || !IsPlayerName(playerName) || !IsSessionName(desc.name))
        return PlatTransportResult::InvalidParams;
    // Clears what an earlier session left behind, unread messages and the last join outcome
    // included. It must come before the fields below are set, as it would wipe them.
    Reset();
    m_role = Role::Host;
    m_instance = instance;
    m_desc = desc;
    m_nextId = 1;
    // The host is a player like the others but has no entry in m_peers. Numbering restarts at 1
    // for each session, so the host is player 1 and joiners are numbered from 2 on.
    m_ownId = m_hostId = static_cast<int32_t>(m_nextId++);
    m_players[m_ownId] = playerName;
    ownId = m_ownId;
    return PlatTransportResult::Ok;
}

PlatTransportResult PlatStarSession::SetSessionDesc(const PlatSessionDesc& desc)
{
    if (m_role != Role::Host)
        return PlatTransportResult::NotConnected;
    if (!IsSessionName(desc.name))
        return PlatTransportResult::InvalidParams;
    // Only later greetings are judged by the new description. Lowering the limit or closing the
    // session sends nobody away who is already seated.
    m_desc = desc;
    return PlatTransportResult::Ok;
}

PlatSessionInfo PlatStarSession::Info() const
{
    // The player count includes the host itself, so a session nobody has joined yet reports 1.
    return {m_instance, m_desc.name, static_cast<uint32_t>(m_players.size()), m_desc.limit, m_desc.flags};
}

void PlatStarSession::Accept(PlatLinkId link, uint32_t now)
{
    if (m_role != Role::Host) {
        m_links.Close(link);
        return;
    }
    size_t waiting = 0;
    // The count is taken before the new link is added: with 16 waiting, the oldest goes and the
    // newcomer becomes the 16th again. Seated players are not counted and are never closed here.
    const PlatLinkId oldest = OldestGreeting(waiting);
    if (waiting >= kMaxGreeting) {
        Log("NET ERROR: " + std::to_string(waiting) + " connections waiting to greet; link " + std::to_string(oldest) +
            " closed");
        m_links.Close(oldest);
        m_peers.erase(oldest);
    }
    // All three clocks start at the accept, so neither the silence check nor the heartbeat in Tick
    // measures from zero. The id stays 0, which marks the link as not greeted.
    Peer& peer = m_peers[link];
    peer.lastHeard = peer.lastBeat = peer.accepted = now;
}

// Returns a copy of the link numbers, so the caller may feed those links to Received, which can
// erase peers, while it walks the list.
std::vector<PlatLinkId> PlatStarSession::Waiting() const
{
    std::vector<PlatLinkId> waiting;
    if (m_role == Role::Host)
        for (const auto& [link, peer] : m_peers)
            if (!peer.id)
                waiting.push_back(link);
    return waiting;
}

PlatLinkId PlatStarSession::OldestGreeting(size_t& waiting) const
{
    waiting = 0;
    PlatLinkId oldest = 0;
    for (const auto& [link, peer] : m_peers) {
        if (peer.id)
            continue;
        // The first waiting link is taken without a comparison, because oldest is still 0 then and
        // at(0) would throw. The signed difference keeps the order right when the millisecond
        // clock wraps: 0xFFFFFFF0 against 5 gives -21, so the former counts as earlier. On a tie
        // the lower link number stays.
        if (!waiting++ || int32_t(peer.accepted - m_peers.at(oldest).accepted) < 0)
            oldest = link;
    }
    return oldest;
}

// Splits on whether the link has a player yet. Several branches erase the peer from the map, so
// the reference must not be used after the call that handled the frame.
void PlatStarSession::OnHostFrame(PlatLinkId link, Peer& peer, const Frame& frame)
{
    if (peer.id == 0) {
        // Before the handshake only a greeting, a heartbeat or a goodbye.
        if (frame.kind == Frame::Kind::Hello) {
            OnHello(link, peer, frame);
        } else if (frame.kind == Frame::Kind::Leave) {
            // No player was announced for this link, so it is closed and forgotten directly;
            // RemovePlayer would tell the others that somebody left.
            m_links.Close(link);
            m_peers.erase(link);
        } else if (frame.kind != Frame::Kind::Heartbeat) {
            Log("NET ERROR: frame kind " + std::to_string(int(frame.kind)) + " before the handshake on link " +
                std::to_string(link) + "; connection closed");
            Drop(link);
        }
        return;
    }
    switch (frame.kind) {
    case Frame::Kind::Data:
        Route(peer.id, link, frame);
        break;
    case Frame::Kind::Heartbeat:
        break;
    case Frame::Kind::Leave:
        RemovePlayer(link);
        break;
    default:
        Log("NET ERROR: frame kind " + std::to_string(int(frame.kind)) + " from player " + std::to_string(peer.id) +
            "; connection closed");
        Drop(link);
        break;
    }
}

// Returns the first reason to refuse, or nothing when the greeting may be seated. The order
// decides what the joiner is told: a client with the wrong instance hears Unknown even if the
// session is also closed or full.
std::optional<PlatTransportFrame::Refusal> PlatStarSession::Judge(const Frame& hello) const
{
    if (hello.version != Frame::kVersion)
        return Frame::Refusal::Version;
    if (hello.application != m_application || hello.instance != m_instance)
        return Frame::Refusal::Unknown;
    if (!IsPlayerName(hello.name))
        return Frame::Refusal::Invalid;
    if (m_desc.flags & PlatTransport::kSessionClosed)
        return Frame::Refusal::Closed;
    // m_players includes the host, so a limit of 4 leaves room for 3 clients. A limit of 0 sets no
    // limit of its own, and kMaxPlayers still holds.
    if ((m_desc.limit && m_players.size() >= m_desc.limit) || m_players.size() >= kMaxPlayers)
        return Frame::Refusal::Full;
    return std::nullopt;
}

void PlatStarSession::OnHello(PlatLinkId link, Peer& peer, const Frame& frame)
{
    if (const auto refusal = Judge(frame)) {
        Log("Join on link " + std::to_string(link) + " refused: " + RefusalText(*refusal));
        Frame refuse = Frame::Make(Frame::Kind::Refuse);
        refuse.refusal = *refusal;
        // The refusal is written before the close, since Close lets bytes already written go out
        // first. In the other order the client would see only a lost link.
        Write(link, refuse);
        m_links.Close(link);
        m_peers.erase(link);
        return;
    }
    // The counter moves on past reserved ids and ids in use, which matters once it has wrapped.
    // The loop ends because Judge has already kept the player count below kMaxPlayers.
    int32_t id = static_cast<int32_t>(m_nextId++);
    while (!IsPlayerId(id) || m_players.count(id))
        id = static_cast<int32_t>(m_nextId++);
    peer.id = id;
    peer.name = frame.name;
    // The newcomer must be in m_players before the Accept is filled: TakeAccept on the other side
    // rejects a list that lacks its own id or the host's.
    m_players[id] = frame.name;

    Frame accept = Frame::Make(Frame::Kind::Accept);
    accept.ownId = id;
    accept.hostId = m_ownId;
    for (const auto& [playerId, name] : m_players)
        accept.players.push_back({playerId, name});
    Write(link, accept);

    Frame joined = Frame::Make(Frame::Kind::PlayerJoined);
    joined.player = id;
    joined.name = frame.name;
    const std::vector<uint8_t> bytes = joined.Encode();
    // The newcomer is left out because the Accept already listed it, and a client treats a
    // PlayerJoined for a known id as a bad frame and ends its session. Links without an id have
    // not joined and hear nothing.
    for (const auto& [other, otherPeer] : m_peers)
        if (other != link && otherPeer.id)
            m_links.Write(other, bytes);
    QueueSystem(PlatSystemMessage::Type::PlayerCreated, id, frame.name);
}

void PlatStarSession::Route(int32_t from, PlatLinkId fromLink, const Frame& frame)
{
    // The sender is the link's player, whatever the frame claims.
    Frame out = Frame::Make(Frame::Kind::Data);
    out.from = from;
    out.to = frame.to;
    out.payload = frame.payload;
    if (frame.to == PlatTransport::kAllPlayers) {
        // Encoded once for all receivers, and before the payload is moved into the local inbox.
        // QueueData comes after the loop because it may drop a link and so erase from m_peers.
        const std::vector<uint8_t> bytes = out.Encode();
        for (const auto& [link, peer] : m_peers)
            if (link != fromLink && peer.id)
                m_links.Relay(link, bytes, fromLink);
        QueueData(fromLink, from, frame.to, std::move(out.payload));
    } else if (frame.to == m_ownId) {
        QueueData(fromLink, from, frame.to, std::move(out.payload));
    } else if (LinkOf(frame.to)) {
        // Clients speak to the host or to all. A message for one other client
        // comes only from the host, relaying in a client's name after its own
        // checks, so a client may not reach another one past those checks.
        Log("NET ERROR: message from player " + std::to_string(from) + " to player " + std::to_string(frame.to) + " (" +
            std::to_string(frame.payload.size()) + " bytes) is not the host's to send; dropped");
    } else {
        Log("NET ERROR: message from player " + std::to_string(from) + " to unknown player " +
            std::to_string(frame.to) + " (" + std::to_string(frame.payload.size()) + " bytes) dropped");
    }
}

// Takes the player out of both maps first and only then tells the rest, so the leaver gets no
// notice of its own. Id and name are copied because the erase destroys the peer that holds them.
void PlatStarSession::RemovePlayer(PlatLinkId link)
{
    const auto it = m_peers.find(link);
    if (it == m_peers.end())
        return;
    const int32_t id = it->second.id;
    const std::string name = it->second.name;
    m_links.Close(link);
    m_peers.erase(it);
    m_players.erase(id);
    Frame left = Frame::Make(Frame::Kind::PlayerLeft);
    left.player = id;
    const std::vector<uint8_t> bytes = left.Encode();
    for (const auto& [other, peer] : m_peers)
        if (peer.id)
            m_links.Write(other, bytes);
    QueueSystem(PlatSystemMessage::Type::PlayerDestroyed, id, name);
}

// On the host this finds the link of a seated client. The host's own id has no link and yields 0,
// as does an unknown or reserved id, so callers must handle 0 before they use the result.
PlatLinkId PlatStarSession::LinkOf(int32_t id) const
{
    for (const auto& [link, peer] : m_peers)
        if (peer.id == id && IsPlayerId(id))
            return link;
    return 0;
}

// ---- client side ----

PlatTransportResult PlatStarSession::Connect(PlatLinkId link, const PlatGuid& instance, const std::string& playerName,
                                             uint32_t now)
{
    if (m_role != Role::Idle || !IsPlayerName(playerName))
        return PlatTransportResult::InvalidParams;
    Reset();
    m_role = Role::Joining;
    m_instance = instance;
    Peer& peer = m_peers[link];
    // Starts the silence clock: a host from which no whole frame comes within m_silenceMs is
    // dropped by Tick, and the join then ends as Unavailable.
    peer.lastHeard = peer.lastBeat = now;
    Frame hello = Frame::Make(Frame::Kind::Hello);
    hello.application = m_application;
    hello.instance = instance;
    hello.name = playerName;
    Write(link, hello);
    return PlatTransportResult::Ok;
}

// The id is written only on Ok and is left as it was otherwise. The outcome stays readable until
// the next Reset, also after a failed join has put the role back to Idle.
std::optional<PlatTransportResult> PlatStarSession::JoinOutcome(int32_t& ownId) const
{
    if (m_joinOutcome == PlatTransportResult::Ok)
        ownId = m_ownId;
    return m_joinOutcome;
}

void PlatStarSession::OnClientFrame(PlatLinkId link, Peer& peer, const Frame& frame)
{
    if (m_role == Role::Joining) {
        // An Accept that TakeAccept rejects falls through to the last branch and is dropped like
        // any other bad answer.
        if (frame.kind == Frame::Kind::Accept && TakeAccept(frame)) {
            peer.id = m_hostId;
            peer.name = m_players[m_hostId];
            m_role = Role::Client;
            m_joinOutcome = PlatTransportResult::Ok;
        } else if (frame.kind == Frame::Kind::Refuse || frame.kind == Frame::Kind::Leave) {
            // A host leaving during the handshake is no fault of either side.
            m_links.Close(link);
            // Reset clears m_joinOutcome, so the outcome must be set after it.
            Reset();
            m_joinOutcome =
                frame.kind == Frame::Kind::Leave ? PlatTransportResult::Unavailable : ResultOf(frame.refusal);
        } else if (frame.kind != Frame::Kind::Heartbeat) {
            Log("NET ERROR: bad answer (frame kind " + std::to_string(int(frame.kind)) +
                ") from the host; connection closed");
            Drop(link);
        }
        return;
    }
    switch (frame.kind) {
    case Frame::Kind::Data:
        OnData(link, frame);
        return;
    case Frame::Kind::Heartbeat:
        return;
    case Frame::Kind::Leave:
        EndAsClient(PlatSystemMessage::Type::PlayerDestroyed, m_hostId);
        return;
    case Frame::Kind::PlayerJoined:
        // The Accept gave the full list, so a join for an id already there, or with an unusable id
        // or name, means the two sides disagree. The session is then closed below rather than
        // continued with a wrong player map.
        if (IsPlayerId(frame.player) && !m_players.count(frame.player) && IsPlayerName(frame.name)) {
            m_players[frame.player] = frame.name;
            QueueSystem(PlatSystemMessage::Type::PlayerCreated, frame.player, frame.name);
            return;
        }
        break;
    case Frame::Kind::PlayerLeft:
        // Neither the host nor the local player can leave this way: the host's going arrives as
        // Leave, which ends the session.
        if (m_players.count(frame.player) && frame.player != m_ownId && frame.player != m_hostId) {
            const std::string name = m_players[frame.player];
            m_players.erase(frame.player);
            QueueSystem(PlatSystemMessage::Type::PlayerDestroyed, frame.player, name);
            return;
        }
        break;
    default:
        break;
    }
    Log("NET ERROR: bad frame (kind " + std::to_string(int(frame.kind)) + ", player " + std::to_string(frame.player) +
        ") from the host; session closed");
    Drop(link);
}

// Checks the whole answer against a local map and stores it only when everything holds, so a
// rejected Accept changes no member. A repeated id fails through emplace, which reports that
// nothing was inserted.
bool PlatStarSession::TakeAccept(const Frame& frame)
{
    if (!IsPlayerId(frame.ownId) || !IsPlayerId(frame.hostId) || frame.ownId == frame.hostId)
        return false;
    std::map<int32_t, std::string> players;
    for (const Frame::Player& p : frame.players)
        if (!IsPlayerId(p.id) || !IsPlayerName(p.name) || !players.emplace(p.id, p.name).second)
            return false;
    if (!players.count(frame.ownId) || !players.count(frame.hostId))
        return false;
    m_players = std::move(players);
    m_ownId = frame.ownId;
    m_hostId = frame.hostId;
    return true;
}

void PlatStarSession::OnData(PlatLinkId link, const Frame& frame)
{
    // The host stamps senders; a client still takes only what is addressed to
    // it, from a player of the session.
    const bool addressed = frame.to == PlatTransport::kAllPlayers || frame.to == m_ownId;
    if (!addressed || frame.from == m_ownId || !m_players.count(frame.from)) {
        Log("NET ERROR: message from player " + std::to_string(frame.from) + " to player " + std::to_string(frame.to) +
            " (" + std::to_string(frame.payload.size()) + " bytes) dropped");
        return;
    }
    QueueData(link, frame.from, frame.to, frame.payload);
}

// Ends the session but keeps m_players, the ids and the inbox, so the program can still read
// waiting messages, this last one included, and look up names. Leave clears them.
void PlatStarSession::EndAsClient(PlatSystemMessage::Type type, int32_t player)
{
    const auto it = m_players.find(player);
    QueueSystem(type, player, it == m_players.end() ? std::string() : it->second);
    for (const auto& [link, peer] : m_peers)
        m_links.Close(link);
    m_peers.clear();
    m_role = Role::Ended;
}

// ---- both sides ----

void PlatStarSession::Received(PlatLinkId link, std::span<const uint8_t> bytes, uint32_t now)
{
    // Bytes for a link already forgotten are ignored, as a back end may still hand some over after
    // a close.
    auto it = m_peers.find(link);
    if (it == m_peers.end())
        return;
    it->second.stream.Append(bytes);
    std::vector<uint8_t> body;
    // Each frame may drop this very link, so look it up again every time.
    while ((it = m_peers.find(link)) != m_peers.end()) {
        Peer& peer = it->second;
        const PlatFrameStream::Status status = peer.stream.Next(body);
        if (status == PlatFrameStream::Status::NeedMore)
            return;
        std::optional<Frame> frame;
        if (status == PlatFrameStream::Status::Frame)
            frame = Frame::Decode(body);
        if (!frame) {
            Log("NET ERROR: " +
                (status == PlatFrameStream::Status::Frame
                     ? "malformed frame of " + std::to_string(body.size()) + " bytes"
                     : std::string("frame length out of bounds")) +
                " from " + (peer.id ? "player " + std::to_string(peer.id) : "link " + std::to_string(link)) +
                "; connection closed");
            // Once a length or a body is wrong, the start of the next frame cannot be relied on,
            // so the link ends instead of skipping ahead.
            Drop(link);
            return;
        }
        // Only a whole frame counts as hearing from the peer: a frame sent a
        // byte at a time must still arrive within the silence time.
        peer.lastHeard = now;
        if (m_role == Role::Host)
            OnHostFrame(link, peer, *frame);
        else
            OnClientFrame(link, peer, *frame);
    }
}

void PlatStarSession::Lost(PlatLinkId link)
{
    Drop(link);
}

// Does nothing for an unknown link, so it can be called twice for the same one. What a loss means
// depends on the role: the host loses one player, a joining client its attempt, a joined client
// the whole session.
void PlatStarSession::Drop(PlatLinkId link)
{
    const auto it = m_peers.find(link);
    if (it == m_peers.end())
        return;
    switch (m_role) {
    case Role::Host:
        if (it->second.id) {
            RemovePlayer(link);
        } else {
            m_links.Close(link);
            m_peers.erase(it);
        }
        break;
    case Role::Joining:
        m_links.Close(link);
        Reset();
        m_joinOutcome = PlatTransportResult::Unavailable;
        break;
    case Role::Client:
        EndAsClient(PlatSystemMessage::Type::SessionLost, PlatTransport::kNoPlayer);
        break;
    // These roles hold no peers, so the lookup above has already returned.
    case Role::Idle:
    case Role::Ended:
        break;
    }
}

void PlatStarSession::Tick(uint32_t now)
{
    // Links to end are gathered first and dropped after the loop, because Drop erases from the map
    // being walked.
    std::vector<PlatLinkId> silent;
    std::vector<PlatLinkId> ungreeted;
    // Made only when a beat is due: most ticks send none.
    std::vector<uint8_t> beat;
    for (auto& [link, peer] : m_peers) {
        // A client that holds back reading cannot hear the host meanwhile.
        if (InboxFull())
            peer.lastHeard = now;
        // Times are compared as unsigned differences, which survive the clock's wrap: now 5 and
        // accepted 0xFFFFFFFB give 10 ms. Heartbeats do not extend the greeting time, since
        // accepted is never renewed.
        if (m_role == Role::Host && !peer.id && now - peer.accepted > m_greetingMs) {
            ungreeted.push_back(link);
        } else if (now - peer.lastHeard > m_silenceMs) {
            silent.push_back(link);
        } else if (now - peer.lastBeat >= m_heartbeatMs) {
            if (beat.empty())
                beat = Frame::Make(Frame::Kind::Heartbeat).Encode();
            m_links.Write(link, beat);
            // Only heartbeats set this, so they go out at their interval even while data flows.
            peer.lastBeat = now;
        }
    }
    for (PlatLinkId link : ungreeted) {
        Log("NET ERROR: link " + std::to_string(link) + " did not greet within " + std::to_string(m_greetingMs) +
            " ms; connection closed");
        Drop(link);
    }
    for (PlatLinkId link : silent) {
        const auto it = m_peers.find(link);
        if (it == m_peers.end())
            continue;
        Log("Silent for " + std::to_string(now - it->second.lastHeard) + " ms: " +
            (it->second.id ? "player " + std::to_string(it->second.id) : "link " + std::to_string(link)) + " lost");
        Drop(link);
    }
}

// Also gives up a join in progress and clears an ended session, which has no links left to tell.
// Unread messages are lost with the Reset.
PlatTransportResult PlatStarSession::Leave()
{
    if (m_role == Role::Idle)
        return PlatTransportResult::NotConnected;
    const std::vector<uint8_t> bye = Frame::Make(Frame::Kind::Leave).Encode();
    for (const auto& [link, peer] : m_peers) {
        m_links.Write(link, bye);
        m_links.Close(link);
    }
    Reset();
    return PlatTransportResult::Ok;
}

// A client may speak only as itself, and its single link carries everything to the host. The host
// sends to players directly, as itself or for a seated client, but never to itself.
PlatTransportResult PlatStarSession::Send(int32_t from, int32_t to, std::span<const uint8_t> bytes)
{
    if (m_role != Role::Host && m_role != Role::Client)
        return PlatTransportResult::NotConnected;
    if (bytes.size() > PlatTransport::kMaxMessage || to == m_ownId || to == from)
        return PlatTransportResult::InvalidParams;
    Frame data = Frame::Make(Frame::Kind::Data);
    data.from = from;
    data.to = to;
    data.payload.assign(bytes.begin(), bytes.end());

    if (m_role == Role::Client) {
        if (from != m_ownId || (to != PlatTransport::kAllPlayers && !m_players.count(to)))
            return PlatTransportResult::InvalidParams;
        // In the Client role m_peers holds exactly one entry, the host; the role changes whenever
        // that entry goes.
        Write(m_peers.begin()->first, data);
        return PlatTransportResult::Ok;
    }
    // The host may speak in a client's name, to pass its message on.
    const PlatLinkId fromLink = from == m_ownId ? 0 : LinkOf(from);
    if (from != m_ownId && !fromLink)
        return PlatTransportResult::InvalidParams;
    if (to != PlatTransport::kAllPlayers) {
        const PlatLinkId link = LinkOf(to);
        if (!link)
            return PlatTransportResult::InvalidParams;
        m_links.Relay(link, data.Encode(), fromLink);
        return PlatTransportResult::Ok;
    }
    const std::vector<uint8_t> frame = data.Encode();
    for (const auto& [link, peer] : m_peers)
        if (peer.id && peer.id != from)
            m_links.Relay(link, frame, fromLink);
    return PlatTransportResult::Ok;
}

PlatTransportResult PlatStarSession::Receive(int32_t& from, int32_t& to, std::span<uint8_t> buffer, size_t& size)
{
    if (m_inbox.empty())
        return PlatTransportResult::NoMessage;
    Message& m = m_inbox.front();
    size = m.bytes.size();
    // The message stays in the queue and size already holds what it needs, so the caller can come
    // back with a larger buffer. The sender and receiver are not filled in this case.
    if (size > buffer.size())
        return PlatTransportResult::BufferTooSmall;
    if (size)
        std::memcpy(buffer.data(), m.bytes.data(), size);
    // The cost is taken off while m still refers to the front message; pop_front destroys it.
    m_unread -= Cost(m.bytes);
    from = m.from;
    to = m.to;
    m_inbox.pop_front();
    return PlatTransportResult::Ok;
}

PlatTransportResult PlatStarSession::PlayerName(int32_t id, std::string& name) const
{
    const auto it = m_players.find(id);
    if (it == m_players.end())
        return PlatTransportResult::InvalidParams;
    name = it->second;
    return PlatTransportResult::Ok;
}

PlatTransportResult PlatStarSession::ServerPlayer(int32_t& id) const
{
    // An ended session still answers, since the host's id is kept until Reset. While joining, the
    // id is not known yet.
    if (m_role != Role::Host && m_role != Role::Client && m_role != Role::Ended)
        return PlatTransportResult::NotConnected;
    id = m_hostId;
    return PlatTransportResult::Ok;
}

std::vector<std::string> PlatStarSession::TakeLog()
{
    std::vector<std::string> lines;
    lines.swap(m_log);
    return lines;
}

void PlatStarSession::Write(PlatLinkId link, const Frame& frame)
{
    m_links.Write(link, frame.Encode());
}

// The one place where the inbox grows. The cost is taken before the bytes are moved away, as
// afterwards it would count an empty vector.
void PlatStarSession::Queue(PlatLinkId link, int32_t from, int32_t to, std::vector<uint8_t> bytes)
{
    m_unread += Cost(bytes);
    m_inbox.push_back({link, from, to, std::move(bytes)});
}

void PlatStarSession::QueueData(PlatLinkId link, int32_t from, int32_t to, std::vector<uint8_t> bytes)
{
    // A peer that sends faster than the program reads would fill memory. The
    // one holding most of what waits goes, not whoever comes next, so that a
    // flood cannot push out a player who sends little. A client keeps its
    // one link, the host: its owner stops reading instead (InboxFull).
    if (m_role == Role::Host && m_unread + Cost(bytes) > kMaxUnread) {
        const PlatLinkId hog = Hog(link, Cost(bytes));
        const auto it = m_peers.find(hog);
        Log("NET ERROR: " + std::to_string(m_inbox.size()) + " messages unread; " +
            (it == m_peers.end() ? "a player gone" : "player " + std::to_string(it->second.id)) +
            " sent too fast; connection closed");
        if (hog == link) {
            // The new message is not queued, but what this player sent earlier stays readable,
            // ahead of the notice that it left.
            Drop(link);
            return;
        }
        // What the hog left unread makes room for this message.
        Discard(hog);
        Drop(hog);
    }
    Queue(link, from, to, std::move(bytes));
}

PlatLinkId PlatStarSession::Hog(PlatLinkId sender, size_t cost) const
{
    // Starts with the cost of the message about to be queued. If the sender holds 10 MB and
    // another link 20 MB, the other is chosen; system messages, with link 0, are charged to
    // nobody.
    std::map<PlatLinkId, size_t> held{{sender, cost}};
    for (const Message& m : m_inbox)
        if (m.link)
            held[m.link] += Cost(m.bytes);
    PlatLinkId hog = sender;
    size_t most = held[sender];
    for (const auto& [link, sum] : held)
        if (sum > most) {
            hog = link;
            most = sum;
        }
    return hog;
}

// Rebuilds the queue without that link's messages and keeps the order of the rest. System messages
// stay, so the program still learns of every join and leave.
void PlatStarSession::Discard(PlatLinkId link)
{
    std::deque<Message> kept;
    for (Message& m : m_inbox) {
        if (m.link == link)
            m_unread -= Cost(m.bytes);
        else
            kept.push_back(std::move(m));
    }
    m_inbox.swap(kept);
}

void PlatStarSession::QueueSystem(PlatSystemMessage::Type type, int32_t player, const std::string& name)
{
    // Marked with link 0, so neither Hog nor Discard counts it as a peer's, and addressed to the
    // local player.
    Queue(0, PlatTransport::kSystemPlayer, m_ownId, PlatSystemMessage{type, player, name}.Encode());
}

// Returns to Idle without writing to or closing a link, so callers close theirs first. The log is
// kept, so lines about a failed join still reach TakeLog.
void PlatStarSession::Reset()
{
    m_role = Role::Idle;
    m_joinOutcome.reset();
    m_instance = {};
    m_desc = {};
    m_ownId = m_hostId = PlatTransport::kNoPlayer;
    m_peers.clear();
    m_players.clear();
    m_inbox.clear();
    m_unread = 0;
}

void PlatStarSession::Log(std::string line)
{
    m_log.push_back(std::move(line));
}
