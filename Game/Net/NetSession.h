#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Base/GameCounts.h"
#include "Net/DPlayConnection.h"
#include "Net/LobbyNotice.h"
#include "Net/NetPlayerSlot.h"
#include "Rules/GameSession.h"
#include "Sys/NSysList.h"
#include "Sys/NSysString.h"

class CommandLineOptions;
class GameInstance;
class GameSettings;
class NetLog;
class SharedRandom;

// The one object through which a network game talks: a star whose host sends
// its own events to everyone and passes on each client's carried-out events
// to the other clients; the four seats of the session; the session packets
// (seat information, game setup, option, chat). Runs on the main thread,
// polled once a frame.
//
// Nothing received is trusted. Each machine takes a packet only from the
// sender its type allows (session packets from the host, game events from
// seat holders, claims in the sender's own name), and a packet breaking the
// wire table or these rules is logged with "NET ERROR: " and dropped whole.
class NetSession final : public DPlayConnection, public GameSession {
public:
    // Idle: no session. Lobby: a session before its game. Game: from the game
    // setup on. The phase, never the queue pointers, decides where session
    // news goes (events in a game, notices in the lobby).
    enum class Phase { idle, lobby, game };

    static constexpr int32_t kSlots = 4;
    static constexpr size_t kMaxSessionName = 69;
    static constexpr size_t kMaxPlayerName = 29;

    // What a machine's session works on; the program's singletons, or each
    // test machine's own.
    struct Parts {
        GameInstance& setup;
        CommandLineOptions& options;
        SharedRandom& random;
        GameSettings& settings;
        NetLog& log;
    };

    // The program's session over the process's singletons.
    static NetSession& Create(GameSettings& settings);
    static NetSession* Get() noexcept;
    static void Destroy();

    explicit NetSession(const Parts& parts, TransportFactory factory = MakeTcpTransport,
                        PlatShellOpen shell = PlatShellOpen());
    ~NetSession() override;

    // Launching from a lobby program does not exist here: always false.
    [[nodiscard]] bool StartFromLobby();
    // Hosts with the own slot chosen before (SetOwnSlot).
    [[nodiscard]] bool Host(const std::string& sessionName, const std::string& playerName, int32_t maxPlayers);
    [[nodiscard]] bool Join(const PlatGuid& instance, const std::string& playerName);
    void Leave();

    // GameSession.
    void Poll() override;
    void SendEvent(const GameEvent& event) override;
    void Relay(const GameEvent& event, const EventOrigin& origin, std::span<const uint8_t> synch) override;
    int32_t OwnSlot() const override { return m_ownSlot; }
    bool IsHost() const override { return DPlayConnection::IsHost(); }
    void ClearSlotId(int32_t slot) override;
    void ResetSlots() override;
    void SetEventQueue(GameEventQueue* queue) override { m_eventQueue = queue; }
    void SetSynchStream(NSysMemFile* stream) override { m_synchStream = stream; }

    void SendToAll(const GameEvent& event);
    void SendToHost(const GameEvent& event);
    // to: a player id, or 0 for all.
    void SendPacket(int32_t to, const uint8_t* bytes, size_t size);
    // Appends an event of the type, every argument -1, as this machine's own.
    void QueueEvent(int32_t type);
    void SendAllSlotInfo();
    void SendSlotInfo(int32_t slot);
    void SendOption();
    void SendChat(const char* text);
    // The oldest chat line; false when there is none.
    bool PopChat(NSysString& line);
    // Host: closes the session to new players, sends the four seats, the
    // option and the game setup, and marks the game started.
    void StartGame();
    void MarkGameStarted();

    // The transport's name of a player; "" (and a log line) when it fails.
    NSysString GetPlayerName(int32_t playerId);
    // The setup record's name of the own slot.
    NSysString OwnName() const;

    void ClearSlot(int32_t slot);
    void MoveSlot(int32_t from, int32_t to);
    void FindHostSlot();

    const NetPlayerSlot& GetSlot(int32_t slot) const;
    void SetOwnSlot(int32_t slot);
    int32_t GetOwnId() const noexcept { return m_ownId; }
    int32_t GetHostId() const noexcept { return m_hostId; }
    int32_t GetHostSlot() const noexcept { return m_hostSlot; }
    int32_t GetPlayerCount() const noexcept { return m_playerCount; }
    Phase GetPhase() const noexcept { return m_phase; }
    int32_t GetServiceProvider() const noexcept { return m_serviceProvider; }
    void SetServiceProvider(int32_t provider) noexcept { m_serviceProvider = provider; }
    bool GetHelloSent() const noexcept { return m_helloSent; }
    void SetHelloSent(bool sent) noexcept { m_helloSent = sent; }
    // The lobby's notices; null outside the lobby. The lobby clears it when
    // it goes.
    void SetNoticeQueue(NSysList<LobbyNotice>* queue) noexcept { m_noticeQueue = queue; }
    NSysList<LobbyNotice>* GetNoticeQueue() const noexcept { return m_noticeQueue; }
    GameEventQueue* GetEventQueue() const noexcept { return m_eventQueue; }

protected:
    void OnSystemMessage(const PlatSystemMessage& message) override;

private:
    void OnPlayerCreated(int32_t id, const std::string& name);
    void OnPlayerDestroyed(int32_t id);
    void OnHostLeft();

    void DecodePacket(int32_t from, int32_t to, std::span<const uint8_t> bytes);
    bool SenderMaySend(int32_t type, int32_t from, int32_t to) const;
    void TakeEvent(const GameEvent& event, int32_t from, std::span<const uint8_t> bytes);
    void TakeSlotInfo(std::span<const uint8_t> bytes, int32_t from);
    void TakeGameSetup(std::span<const uint8_t> bytes, int32_t from);
    void NoteHost(int32_t from);
    void Refuse(int32_t from, std::span<const uint8_t> bytes, const char* why);

    // The packet of an event; end_turn takes the synch stream along.
    std::vector<uint8_t> EncodeOwn(const GameEvent& event);
    bool KnowHost();
    void Queue(const GameEvent& event, const EventOrigin& origin, std::vector<uint8_t> synch = {});
    void Notify(int32_t type, int32_t slot);
    // The first slot holding id, kNoPlayer when none (always for -1).
    int32_t SlotOf(int32_t id) const noexcept;
    // The seat a sender speaks for: the host slot for the host's id.
    int32_t SenderSeat(int32_t id) const noexcept;
    bool IsComputerSeat(int32_t slot) const noexcept;
    static bool IsSlot(int32_t slot) noexcept { return slot >= 0 && slot < kSlots; }

    GameInstance& m_setup;
    CommandLineOptions& m_options;
    SharedRandom& m_random;
    GameSettings& m_settings;
    NetLog& m_log;

    int32_t m_serviceProvider = providerIpx;
    GameEventQueue* m_eventQueue = nullptr;
    NSysList<LobbyNotice>* m_noticeQueue = nullptr;
    NSysList<NSysString> m_chatQueue;
    std::array<NetPlayerSlot, kSlots> m_slots;
    // A client's record of the seats the host drives (kinds 0-2 in the seat
    // information), which hold the host's id.
    std::array<bool, kSlots> m_hostDriven{};
    bool m_helloSent = false;
    int32_t m_ownId = NetPlayerSlot::kFree;
    int32_t m_ownSlot = kNoPlayer;
    int32_t m_hostId = NetPlayerSlot::kFree;
    int32_t m_hostSlot = kNoPlayer;
    int32_t m_playerCount = 0;
    NSysMemFile* m_synchStream = nullptr;
    Phase m_phase = Phase::idle;
};
