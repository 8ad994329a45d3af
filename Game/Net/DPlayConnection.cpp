/*
 * Wraps one replaceable transport and keeps its own record of the session beside it: name, limit,
 * flags, host mark and server player. Calls follow an order: CreateDirectPlay, then
 * InitializeConnection, then Host, Join or EnumSessions, which otherwise return NotInitialised.
 * Transport results are translated to NetResult on the way out. Incoming messages land in one
 * receive buffer that the caller reads in place. ReleaseDirectPlay ends the cycle, and the next
 * transport must be initialised again.
 */
#include "Net/DPlayConnection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Plat/PlatDebugOutput.h"
#include "Plat/PlatTcpTransport.h"
#include "Sys/NSysLog.h"

const PlatGuid DPlayConnection::kApplication =
    PlatGuid::FromFields(0xE379D568, 0xFE35, 0x11D2, {0xA3, 0xE7, 0x00, 0x10, 0x5A, 0xA8, 0x3B, 0xAF});

namespace {

// VersionMismatch and Refused both become Refused, so a caller can't tell them apart. Without a
// default, the compiler can warn about an enumerator that has no case; the last return serves
// values outside the enumeration.
NetResult FromTransport(PlatTransportResult result)
{
    switch (result) {
    case PlatTransportResult::Ok:
        return NetResult::Ok;
    case PlatTransportResult::BufferTooSmall:
        return NetResult::BufferTooSmall;
    case PlatTransportResult::NoMessage:
        return NetResult::NoMessage;
    case PlatTransportResult::NotConnected:
        return NetResult::NotConnected;
    case PlatTransportResult::InvalidParams:
        return NetResult::InvalidParams;
    case PlatTransportResult::Unavailable:
        return NetResult::Unavailable;
    case PlatTransportResult::UnknownSession:
        return NetResult::UnknownSession;
    case PlatTransportResult::Closed:
        return NetResult::Closed;
    case PlatTransportResult::Full:
        return NetResult::Full;
    case PlatTransportResult::VersionMismatch:
    case PlatTransportResult::Refused:
        return NetResult::Refused;
    case PlatTransportResult::TimedOut:
        return NetResult::TimedOut;
    }
    return NetResult::Unavailable;
}

}  // namespace

std::unique_ptr<PlatTransport> DPlayConnection::MakeTcpTransport()
{
    PlatTransportConfig config;
    config.application = kApplication;
    config.log = [](const std::string& line) { NSysLog("%s\n", line.c_str()); };
    config.ReadEnvironment([](const char* name) -> const char* { return std::getenv(name); });
    return std::make_unique<PlatTcpTransport>(std::move(config));
}

DPlayConnection::DPlayConnection(TransportFactory factory, PlatShellOpen shell)
    : m_factory(std::move(factory)), m_shell(std::move(shell))
{
}

DPlayConnection::~DPlayConnection()
{
    Disconnect();
}

// Both choices give 0x44 | 0x2000 | 0x8000 = 0xA044; neither gives 0x44.
int32_t DPlayConnection::FlagsFor(bool protocolChoice, bool latencyChoice) noexcept
{
    return kBaseFlags | (protocolChoice ? kProtocolFlag : 0) | (latencyChoice ? kLatencyFlag : 0);
}

void DPlayConnection::CreateDirectPlay()
{
    if (m_transport)
        return;
    m_transport = m_factory();
    PlatDebugOutput::Write("DirectPlay created ok\r\n");
}

void DPlayConnection::ReleaseDirectPlay()
{
    // Leave must come before the reset, while there is still a transport to close the session
    // with. The session's name, limit and host mark stay; ForgetSession clears those.
    if (m_transport)
        m_transport->Leave();
    m_transport.reset();
    m_initialised = false;
    m_serverPlayer = PlatTransport::kNoPlayer;
}

void DPlayConnection::Disconnect()
{
    m_receiveBuffer.clear();
    m_receiveBuffer.shrink_to_fit();
    ReleaseDirectPlay();
}

void DPlayConnection::ProbeProviders()
{
    // Any open session ends here. Each probe needs a release before it, because
    // InitializeConnection answers AlreadyInitialised once a provider was accepted. The last
    // release clears that mark, so the caller must still initialise the provider it picks.
    ReleaseDirectPlay();
    CreateDirectPlay();
    m_ipxAvailable = InitializeConnection(providerIpx) == NetResult::Ok;
    ReleaseDirectPlay();
    CreateDirectPlay();
    m_tcpIpAvailable = InitializeConnection(providerTcpIp) == NetResult::Ok;
    ReleaseDirectPlay();
    CreateDirectPlay();
}

// Only records that a provider was accepted; the transport itself isn't touched. A refused
// provider leaves m_initialised false, so another can be tried on the same transport.
NetResult DPlayConnection::InitializeConnection(int32_t provider)
{
    if (!m_transport)
        return NetResult::NotInitialised;
    if (m_initialised) {
        PlatDebugOutput::Write("Trying to initialize network connection already initialized\r\n");
        return NetResult::AlreadyInitialised;
    }
    if (provider == providerIpx) {
        // There is no IPX network on this platform.
        PlatDebugOutput::Write("Network connection unavailable when trying to create the connection");
        return NetResult::Unavailable;
    }
    if (provider != providerTcpIp) {
        PlatDebugOutput::Write("Invalid params in trying to create a network connection.");
        return NetResult::InvalidParams;
    }
    m_initialised = true;
    return NetResult::Ok;
}

NetResult DPlayConnection::Host(const std::string& sessionName, const std::string& playerName, int32_t& playerId,
                                bool protocolChoice, bool latencyChoice, int32_t maxPlayers)
{
    if (!m_transport || !m_initialised)
        return NetResult::NotInitialised;
    // A limit of 8 becomes 6, and -1 becomes 0. Name, limit and flags are kept as members because
    // UpdateSessionDesc and CloseToNewPlayers send them again.
    m_playerLimit = std::clamp(maxPlayers, 0, kMaxPlayers);
    m_sessionName = sessionName.substr(0, PlatTransport::kMaxSessionName);
    m_sessionFlags = FlagsFor(protocolChoice, latencyChoice);
    const PlatSessionDesc desc{m_sessionName, static_cast<uint32_t>(m_playerLimit),
                               static_cast<uint32_t>(m_sessionFlags)};
    const PlatTransportResult result = m_transport->Host(desc, playerName, playerId);
    if (result != PlatTransportResult::Ok) {
        // The result of this Leave is ignored, so that the caller gets the reason hosting failed.
        m_transport->Leave();
        return FromTransport(result);
    }
    m_isHost = true;
    m_serverPlayer = playerId;
    return NetResult::Ok;
}

NetResult DPlayConnection::Join(const PlatGuid& instance, const std::string& playerName, int32_t& playerId)
{
    if (!m_transport || !m_initialised)
        return NetResult::NotInitialised;
    // Cleared before the attempt, so a former host whose join fails no longer counts as host. Join
    // doesn't set the server player; GetServerPlayer looks it up when asked.
    m_isHost = false;
    const PlatTransportResult result = m_transport->Join(instance, playerName, playerId);
    if (result != PlatTransportResult::Ok) {
        m_transport->Leave();
        return FromTransport(result);
    }
    return NetResult::Ok;
}

// The player id is ignored: the transport leaves as a whole. Forgetting the server player makes
// the next session look up its own. The transport stays initialised, so Host or Join can follow
// directly.
NetResult DPlayConnection::Leave(int32_t)
{
    if (!m_transport)
        return NetResult::NotInitialised;
    m_serverPlayer = PlatTransport::kNoPlayer;
    return FromTransport(m_transport->Leave());
}

NetResult DPlayConnection::UpdateSessionDesc()
{
    if (!m_transport)
        return NetResult::NotInitialised;
    return FromTransport(m_transport->SetSessionDesc(
        {m_sessionName, static_cast<uint32_t>(m_playerLimit), static_cast<uint32_t>(m_sessionFlags)}));
}

NetResult DPlayConnection::CloseToNewPlayers()
{
    if (!m_transport)
        return NetResult::NotInitialised;
    // The closed bit goes only into the description sent. m_sessionFlags stays as it was, and a
    // later UpdateSessionDesc sends it without adding the bit.
    return FromTransport(
        m_transport->SetSessionDesc({m_sessionName, static_cast<uint32_t>(m_playerLimit),
                                     static_cast<uint32_t>(m_sessionFlags) | PlatTransport::kSessionClosed}));
}

NetResult DPlayConnection::EnumSessions(std::span<SessionListEntry> list, uint32_t extraFlags)
{
    if (!m_transport || !m_initialised)
        return NetResult::NotInitialised;
    const uint32_t timeoutMs = std::max(m_transport->GuaranteedTimeout(), kMinEnumTimeoutMs);
    std::vector<PlatSessionInfo> sessions;
    const PlatTransportResult result =
        m_transport->EnumSessions(timeoutMs, extraFlags | PlatTransport::kEnumAvailable, sessions);
    // Sessions are entered before the result is looked at, so those delivered along with a failure
    // still reach the list.
    for (const PlatSessionInfo& session : sessions)
        SessionListEntry::Insert(list, session.instance, session.name);
    return FromTransport(result);
}

NetResult DPlayConnection::Send(int32_t from, int32_t to, std::span<const uint8_t> bytes)
{
    if (!m_transport)
        return NetResult::NotInitialised;
    return FromTransport(m_transport->Send(from, to, bytes));
}

NetResult DPlayConnection::Receive(int32_t& from, int32_t& to, std::span<const uint8_t>& bytes)
{
    if (!m_transport)
        return NetResult::NotInitialised;
    size_t size = 0;
    // With an empty buffer and a 40-byte message, the first call grows the buffer to 40 and
    // returns BufferTooSmall, and the next can take the message. A 25-byte message afterwards
    // leaves the buffer at 40 and gives bytes a length of 25.
    const PlatTransportResult result = m_transport->Receive(from, to, m_receiveBuffer, size);
    if (result == PlatTransportResult::BufferTooSmall) {
        // The transport caps its messages, so the size asked for is bounded;
        // the buffer only grows while connected.
        if (size > PlatTransport::kMaxMessage)
            return NetResult::InvalidParams;
        m_receiveBuffer.resize(std::max(size, m_receiveBuffer.size()));
        return NetResult::BufferTooSmall;
    }
    if (result != PlatTransportResult::Ok)
        return FromTransport(result);
    // This is a view into m_receiveBuffer, good only until the next Receive or Disconnect.
    bytes = std::span<const uint8_t>(m_receiveBuffer.data(), size);
    if (from == PlatTransport::kSystemPlayer) {
        // A system message that doesn't decode skips the hook, yet still goes to the caller with
        // Ok.
        if (const auto message = PlatSystemMessage::Decode(bytes))
            OnSystemMessage(*message);
    }
    return NetResult::Ok;
}

NetResult DPlayConnection::GetMessageCount(int32_t, uint32_t& count) const
{
    count = 0;
    if (!m_transport)
        return NetResult::NotInitialised;
    count = m_transport->MessageCount();
    return NetResult::Ok;
}

NetResult DPlayConnection::GetPlayerName(int32_t playerId, char* buffer, uint32_t& size) const
{
    if (!m_transport)
        return NetResult::NotInitialised;
    std::string name;
    const PlatTransportResult result = m_transport->GetPlayerName(playerId, name);
    if (result != PlatTransportResult::Ok)
        return FromTransport(result);
    // A three-letter name needs 4 bytes: with size 3, buffer is left alone and size becomes 4. On
    // success size is also set to 4.
    const uint32_t needed = static_cast<uint32_t>(name.size() + 1);
    if (!buffer || size < needed) {
        size = needed;
        return NetResult::BufferTooSmall;
    }
    std::memcpy(buffer, name.c_str(), needed);
    size = needed;
    return NetResult::Ok;
}

// Looked up on first need and then cached; Host fills the cache itself. playerId is written in
// every case, with kNoPlayer when there is none.
NetResult DPlayConnection::GetServerPlayer(int32_t& playerId)
{
    if (m_serverPlayer == PlatTransport::kNoPlayer && m_transport) {
        int32_t id = PlatTransport::kNoPlayer;
        if (m_transport->GetServerPlayer(id) == PlatTransportResult::Ok)
            m_serverPlayer = id;
    }
    playerId = m_serverPlayer;
    return m_serverPlayer == PlatTransport::kNoPlayer ? NetResult::NoPlayer : NetResult::Ok;
}

NetResult DPlayConnection::ConnectFromLobby(int32_t& playerId, char* name, uint32_t nameLength, bool, bool)
{
    m_lobbyLaunched = false;
    playerId = PlatTransport::kNoPlayer;
    if (name && nameLength)
        name[0] = '\0';
    return NetResult::Unavailable;
}

void DPlayConnection::ReportToLobby(int32_t)
{
    // Only a lobby-launched program reports, and no lobby launches this one.
}

bool DPlayConnection::OpenWithShell(const std::string& document) const
{
    return m_shell.Open(document);
}

void DPlayConnection::OnSystemMessage(const PlatSystemMessage& message)
{
    const char* name = message.name.empty() ? "unknown" : message.name.c_str();
    char text[96];
    if (message.type == PlatSystemMessage::Type::PlayerCreated)
        std::snprintf(text, sizeof text, "\"%s\" has joined\r\n", name);
    else if (message.type == PlatSystemMessage::Type::PlayerDestroyed)
        std::snprintf(text, sizeof text, "\"%s\" has left\r\n", name);
    else
        return;
    PlatDebugOutput::Write(text);
}

// Clears only the local record. The transport, m_initialised and m_sessionFlags are untouched, so
// leaving the session takes a separate call.
void DPlayConnection::ForgetSession() noexcept
{
    m_sessionName.clear();
    m_isHost = false;
    m_lobbyLaunched = false;
    m_playerLimit = 0;
    m_serverPlayer = PlatTransport::kNoPlayer;
}
