#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Plat/PlatFrameStream.h"
#include "Plat/PlatGuid.h"
#include "Plat/PlatSystemMessage.h"
#include "Plat/PlatTransport.h"
#include "Plat/PlatTransportFrame.h"

// A connection of the star, as its back end numbers it (from 1; 0 is none).
using PlatLinkId = uint32_t;

// What the star asks of its back end.
class PlatStarLinks {
public:
    virtual void Write(PlatLinkId link, std::span<const uint8_t> bytes) = 0;
    // Host: writes a message that a player sent over the link from; what
    // piles up unsent is charged to that sender. A back end that holds
    // nothing unsent writes it like any other.
    virtual void Relay(PlatLinkId link, std::span<const uint8_t> bytes, [[maybe_unused]] PlatLinkId from)
    {
        Write(link, bytes);
    }
    // Closes the link after the bytes already written; the star forgets it at
    // once and is told nothing more about it.
    virtual void Close(PlatLinkId link) = 0;

protected:
    ~PlatStarLinks() = default;
};

// The star's rules apart from any socket: the handshake, the host's ids and
// routing (the sender stamped from the link, never read from a client's
// frame), heartbeats and silence, and the system messages made from link
// events, queued in order with the data. Not thread-safe: the owner locks.
class PlatStarSession {
public:
    enum class Role { Idle, Host, Joining, Client, Ended };

    // Links that have not greeted: at most this many wait at once.
    static constexpr size_t kMaxGreeting = 16;
    static constexpr uint32_t kDefaultGreetingMs = 3000;
    // What the unread messages may cost all told: each its bytes and
    // kMessageCost for holding it, so that a flood of empty ones counts too.
    static constexpr size_t kMaxUnread = 32u << 20;
    static constexpr size_t kMessageCost = 256;

    // A peer is lost when no whole frame came from it for silenceMs; a new
    // link must have greeted within greetingMs of its accept.
    PlatStarSession(PlatStarLinks& links, const PlatGuid& application, uint32_t heartbeatMs, uint32_t silenceMs,
                    uint32_t greetingMs = kDefaultGreetingMs);

    Role GetRole() const noexcept { return m_role; }
    // Client: the unread messages cost all they may, so the owner reads no
    // more from the host until the program has taken some. The host is never
    // dropped for what it relays; it charges that to the sender.
    bool InboxFull() const noexcept { return m_role == Role::Client && m_unread >= kMaxUnread; }

    // Host side.
    PlatTransportResult Host(const PlatGuid& instance, const PlatSessionDesc& desc, const std::string& playerName,
                             int32_t& ownId);
    PlatTransportResult SetSessionDesc(const PlatSessionDesc& desc);
    // What discovery tells about the hosted session.
    PlatSessionInfo Info() const;
    // A new incoming link; it must greet within the greeting time. When
    // kMaxGreeting links wait already, the one waiting longest is closed, so
    // connections that never greet cannot keep a player out. The owner hands
    // over what the waiting links have sent first, so that a greeting that
    // has arrived seats its player and is never the one closed.
    void Accept(PlatLinkId link, uint32_t now);
    // Host: the links that have not greeted yet.
    std::vector<PlatLinkId> Waiting() const;

    // Client side: greets the host over a fresh link.
    PlatTransportResult Connect(PlatLinkId link, const PlatGuid& instance, const std::string& playerName, uint32_t now);
    // Nothing while the host has not answered; Ok once joined.
    std::optional<PlatTransportResult> JoinOutcome(int32_t& ownId) const;

    // Both sides.
    void Received(PlatLinkId link, std::span<const uint8_t> bytes, uint32_t now);
    // The link broke (end of stream, error) without a goodbye.
    void Lost(PlatLinkId link);
    // Heartbeats due, and peers silent too long.
    void Tick(uint32_t now);
    PlatTransportResult Leave();

    PlatTransportResult Send(int32_t from, int32_t to, std::span<const uint8_t> bytes);
    PlatTransportResult Receive(int32_t& from, int32_t& to, std::span<uint8_t> buffer, size_t& size);
    uint32_t MessageCount() const noexcept { return static_cast<uint32_t>(m_inbox.size()); }
    PlatTransportResult PlayerName(int32_t id, std::string& name) const;
    PlatTransportResult ServerPlayer(int32_t& id) const;

    // Log lines gathered since the last call, for the owner to write unlocked.
    std::vector<std::string> TakeLog();

    static bool IsPlayerName(const std::string& name) noexcept;

private:
    using Frame = PlatTransportFrame;

    struct Peer {
        int32_t id = 0;  // host: 0 until the handshake; client: the host's id
        std::string name;
        uint32_t lastHeard = 0;  // the last whole frame, not the last byte
        uint32_t accepted = 0;   // host: when the link came in
        uint32_t lastBeat = 0;
        PlatFrameStream stream;
    };
    struct Message {
        PlatLinkId link;  // the link it came by; 0 for a system message
        int32_t from;
        int32_t to;
        std::vector<uint8_t> bytes;
    };

    void Write(PlatLinkId link, const Frame& frame);
    void Queue(PlatLinkId link, int32_t from, int32_t to, std::vector<uint8_t> bytes);
    void QueueData(PlatLinkId link, int32_t from, int32_t to, std::vector<uint8_t> bytes);
    void QueueSystem(PlatSystemMessage::Type type, int32_t player, const std::string& name);
    // The link whose unread messages cost most, the sender's next one counted;
    // the sender on a tie.
    PlatLinkId Hog(PlatLinkId sender, size_t cost) const;
    // Throws away the unread messages that came by the link.
    void Discard(PlatLinkId link);
    void Reset();

    void OnHostFrame(PlatLinkId link, Peer& peer, const Frame& frame);
    void OnHello(PlatLinkId link, Peer& peer, const Frame& frame);
    std::optional<Frame::Refusal> Judge(const Frame& hello) const;
    void Route(int32_t from, PlatLinkId fromLink, const Frame& frame);
    void OnClientFrame(PlatLinkId link, Peer& peer, const Frame& frame);
    bool TakeAccept(const Frame& frame);
    void OnData(PlatLinkId link, const Frame& frame);

    // Ends a link the star gave up on (Malformed, silent, gone): the host
    // drops that player, a client loses the session or the join.
    void Drop(PlatLinkId link);
    // A player that left, in order or not: the host tells the others.
    void RemovePlayer(PlatLinkId link);
    void EndAsClient(PlatSystemMessage::Type type, int32_t player);
    PlatLinkId LinkOf(int32_t id) const;
    void Log(std::string line);
    // Host: the waiting link accepted first, 0 for none; the count in waiting.
    PlatLinkId OldestGreeting(size_t& waiting) const;

    PlatStarLinks& m_links;
    const PlatGuid m_application;
    const uint32_t m_heartbeatMs;
    const uint32_t m_silenceMs;
    const uint32_t m_greetingMs;

    Role m_role = Role::Idle;
    std::optional<PlatTransportResult> m_joinOutcome;
    PlatGuid m_instance;
    PlatSessionDesc m_desc;
    int32_t m_ownId = PlatTransport::kNoPlayer;
    int32_t m_hostId = PlatTransport::kNoPlayer;
    uint32_t m_nextId = 1;
    std::map<PlatLinkId, Peer> m_peers;
    std::map<int32_t, std::string> m_players;  // every player of the session, the local one too
    std::deque<Message> m_inbox;
    size_t m_unread = 0;  // the inbox's cost
    std::vector<std::string> m_log;
};
