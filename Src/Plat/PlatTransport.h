#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Plat/PlatGuid.h"

// Outcome of a transport operation; 0 is success, the others are the cases a
// caller tells apart.
enum class PlatTransportResult {
    Ok = 0,
    BufferTooSmall,   // Receive: size holds the length needed, the message waits
    NoMessage,        // Receive: nothing waits
    NotConnected,     // no session is open, or it has ended
    InvalidParams,    // an argument outside its domain (unknown player, size over the cap, ...)
    Unavailable,      // the network could not be used (socket, bind, connect, lost while joining)
    UnknownSession,   // Join: no such session found, or the host does not know it
    Closed,           // Join refused: the session takes no new players
    Full,             // Join refused: the player limit is reached
    VersionMismatch,  // Join refused: the host speaks another protocol version
    Refused,          // Join refused: the handshake was not acceptable (a bad name)
    TimedOut,         // Join: no answer in time
};

// What a host says about its session.
struct PlatSessionDesc {
    std::string name;    // at most PlatTransport::kMaxSessionName characters
    uint32_t limit = 0;  // most players at once; 0 for no limit
    uint32_t flags = 0;  // PlatTransport::kSessionClosed, other bits kept as they are
};

// A session found by enumeration.
struct PlatSessionInfo {
    PlatGuid instance;
    std::string name;
    uint32_t players = 0;
    uint32_t limit = 0;
    uint32_t flags = 0;

    // Open to a join: not closed to new players, not full.
    bool IsAvailable() const noexcept;
    bool operator==(const PlatSessionInfo&) const = default;
};

// The network play service: one local player in a star of machines around a
// host, with guaranteed, ordered delivery. Messages from the system (sender
// kSystemPlayer) carry a PlatSystemMessage and arrive in order with the data.
class PlatTransport {
public:
    static constexpr int32_t kAllPlayers = 0;    // Send: everyone but the sender
    static constexpr int32_t kSystemPlayer = 0;  // Receive: a system message
    static constexpr int32_t kNoPlayer = -1;     // never a player id

    static constexpr size_t kMaxPlayerName = 29;
    static constexpr size_t kMaxSessionName = 319;
    static constexpr size_t kMaxMessage = 65536 - 9;  // a data frame's payload at the frame cap

    static constexpr uint32_t kSessionClosed = 0x1;  // joins refused, hidden from available-only listing
    static constexpr uint32_t kEnumAvailable = 0x1;  // EnumSessions: only sessions that can be joined
    static constexpr uint32_t kEnumAsync = 0x10;     // EnumSessions: return the cache at once, probe behind

    virtual ~PlatTransport() = default;

    // Opens a session with this machine as host and creates the local player,
    // which is the server player.
    virtual PlatTransportResult Host(const PlatSessionDesc& desc, const std::string& playerName, int32_t& ownId) = 0;
    // Joins the enumerated session of that instance and creates the local player.
    virtual PlatTransportResult Join(const PlatGuid& instance, const std::string& playerName, int32_t& ownId) = 0;
    // Destroys the local player and closes the session: the others see the
    // player leave (or, when the host leaves, the host player destroyed).
    // Messages still waiting are discarded.
    virtual PlatTransportResult Leave() = 0;
    // Host: the new name, limit and flags, also for later enumerations.
    virtual PlatTransportResult SetSessionDesc(const PlatSessionDesc& desc) = 0;
    // Lists the sessions of this application found within timeoutMs, or with
    // kEnumAsync those found so far.
    virtual PlatTransportResult EnumSessions(uint32_t timeoutMs, uint32_t flags,
                                             std::vector<PlatSessionInfo>& sessions) = 0;
    // Milliseconds after which undelivered guaranteed traffic counts as lost.
    virtual uint32_t GuaranteedTimeout() const = 0;

    // Sends bytes (at most kMaxMessage) to one player or to kAllPlayers,
    // guaranteed and in order. from is the local player; only the host may
    // name another player of the session, to pass a message on in its name.
    virtual PlatTransportResult Send(int32_t from, int32_t to, std::span<const uint8_t> bytes) = 0;
    // Takes the oldest waiting message; to is the local player or kAllPlayers.
    virtual PlatTransportResult Receive(int32_t& from, int32_t& to, std::span<uint8_t> buffer, size_t& size) = 0;
    virtual uint32_t MessageCount() const = 0;

    virtual PlatTransportResult GetPlayerName(int32_t id, std::string& name) const = 0;
    // The host's player id; NotConnected while no session is joined.
    virtual PlatTransportResult GetServerPlayer(int32_t& id) const = 0;
};

inline bool PlatSessionInfo::IsAvailable() const noexcept
{
    return !(flags & PlatTransport::kSessionClosed) && !(limit && players >= limit);
}
