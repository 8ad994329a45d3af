#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Net/NetResult.h"
#include "Net/SessionListEntry.h"
#include "Plat/PlatGuid.h"
#include "Plat/PlatShellOpen.h"
#include "Plat/PlatSystemMessage.h"
#include "Plat/PlatTransport.h"

// The connection to the network play service: makes and releases the
// transport, hosts, joins or lists this game's sessions, sends and receives
// messages and hands the service's own messages to OnSystemMessage. Its
// diagnostics go to the debugger output, each ending "\r\n".
class DPlayConnection {
public:
    using TransportFactory = std::function<std::unique_ptr<PlatTransport>()>;

    enum ServiceProvider : int32_t { providerTcpIp = 0, providerIpx = 1 };

    // The sessions of this game, and no other, are found and joined.
    static const PlatGuid kApplication;

    static constexpr int32_t kMaxPlayers = 6;
    static constexpr int32_t kBaseFlags = 0x44;       // keep-alive 0x40, host migration 0x4
    static constexpr int32_t kProtocolFlag = 0x2000;  // the first choice
    static constexpr int32_t kLatencyFlag = 0x8000;   // the second choice
    static constexpr uint32_t kMinEnumTimeoutMs = 4000;

    // The TCP transport, its settings read from the environment.
    static std::unique_ptr<PlatTransport> MakeTcpTransport();

    explicit DPlayConnection(TransportFactory factory = MakeTcpTransport, PlatShellOpen shell = PlatShellOpen());
    virtual ~DPlayConnection();
    DPlayConnection(const DPlayConnection&) = delete;
    DPlayConnection& operator=(const DPlayConnection&) = delete;

    // Makes the transport when there is none.
    void CreateDirectPlay();
    // Closes the session and lets the transport go.
    void ReleaseDirectPlay();
    // The receive buffer too.
    void Disconnect();
    // Tries each provider on a fresh transport and leaves a fresh, not yet
    // initialised one.
    void ProbeProviders();
    NetResult InitializeConnection(int32_t provider);

    // Opens a session for at most min(maxPlayers, 6) and creates the local
    // player as the server player.
    NetResult Host(const std::string& sessionName, const std::string& playerName, int32_t& playerId,
                   bool protocolChoice, bool latencyChoice, int32_t maxPlayers);
    NetResult Join(const PlatGuid& instance, const std::string& playerName, int32_t& playerId);
    NetResult Leave(int32_t playerId);
    NetResult UpdateSessionDesc();
    // The same description with joins refused and the session hidden from
    // listings of available sessions.
    NetResult CloseToNewPlayers();
    // Lists the available sessions into list (SessionListEntry::Insert);
    // extraFlags PlatTransport::kEnumAsync returns what was found so far.
    NetResult EnumSessions(std::span<SessionListEntry> list, uint32_t extraFlags);

    NetResult Send(int32_t from, int32_t to, std::span<const uint8_t> bytes);
    // Takes the oldest message into the receive buffer. When the buffer is too
    // small it grows to the size needed and BufferTooSmall is returned: the
    // caller asks again. A system message also goes to OnSystemMessage.
    NetResult Receive(int32_t& from, int32_t& to, std::span<const uint8_t>& bytes);
    NetResult GetMessageCount(int32_t playerId, uint32_t& count) const;
    // Two calls: with a buffer too small (or none) size becomes the size
    // needed, NUL included, and BufferTooSmall is returned.
    NetResult GetPlayerName(int32_t playerId, char* buffer, uint32_t& size) const;
    NetResult GetServerPlayer(int32_t& playerId);

    // Launching from a lobby program does not exist on this platform.
    NetResult ConnectFromLobby(int32_t& playerId, char* name, uint32_t nameLength, bool protocolChoice,
                               bool latencyChoice);
    void ReportToLobby(int32_t status);
    [[nodiscard]] bool OpenWithShell(const std::string& document) const;

    bool IsLobbyLaunched() const noexcept { return m_lobbyLaunched; }
    bool IsHost() const noexcept { return m_isHost; }
    bool IsTcpIpAvailable() const noexcept { return m_tcpIpAvailable; }
    bool IsIpxAvailable() const noexcept { return m_ipxAvailable; }
    bool HasDirectPlay() const noexcept { return m_transport != nullptr; }
    int32_t GetPlayerLimit() const noexcept { return m_playerLimit; }
    int32_t GetSessionFlags() const noexcept { return m_sessionFlags; }
    const std::string& GetSessionName() const noexcept { return m_sessionName; }
    size_t GetReceiveBufferSize() const noexcept { return m_receiveBuffer.size(); }

protected:
    // Writes who joined or left to the debugger output.
    virtual void OnSystemMessage(const PlatSystemMessage& message);
    // Forgets the session: name, host and lobby flags, limit, server player.
    void ForgetSession() noexcept;

private:
    static int32_t FlagsFor(bool protocolChoice, bool latencyChoice) noexcept;

    TransportFactory m_factory;
    PlatShellOpen m_shell;
    bool m_lobbyLaunched = false;
    bool m_isHost = false;
    bool m_tcpIpAvailable = false;
    bool m_ipxAvailable = false;
    bool m_initialised = false;
    std::vector<uint8_t> m_receiveBuffer;
    std::unique_ptr<PlatTransport> m_transport;
    int32_t m_playerLimit = 0;
    int32_t m_sessionFlags = kBaseFlags;
    int32_t m_serverPlayer = PlatTransport::kNoPlayer;
    std::string m_sessionName;
};
