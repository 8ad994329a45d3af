#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AI/SharedRandom.h"
#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Net/LobbyNotice.h"
#include "Net/NetLog.h"
#include "Net/NetSession.h"
#include "Rules/GameEventQueue.h"
#include "Support/FakeGameSettings.h"
#include "Sys/NSysList.h"

// A machine's own log lines.
class RecordingNetLog : public NetLog {
public:
    void Write(const char* text) override { m_text += text; }
    const std::string& Text() const noexcept { return m_text; }
    // Lines beginning "NET ERROR: ".
    int32_t Errors() const;
    void Clear() { m_text.clear(); }

private:
    std::string m_text;
};

// One machine of a network game in a test: its own setup record, options,
// generator, settings, log and session, and the queues a lobby or a game
// would give the session.
class NetMachine {
public:
    explicit NetMachine(DPlayConnection::TransportFactory factory);
    NetMachine(const NetMachine&) = delete;
    NetMachine& operator=(const NetMachine&) = delete;

    // Hosts with the own seat at slot; the queues attached.
    bool Host(int32_t slot, const std::string& name, int32_t maxPlayers = 4);
    // Joins the first session listed; the queues attached.
    bool Join(const std::string& name);
    void Attach();

    std::vector<QueuedEvent> TakeEvents();
    std::vector<LobbyNotice> TakeNotices();
    std::vector<std::string> TakeChat();

    GameInstance setup;
    CommandLineOptions options;
    SharedRandom random{options};
    FakeGameSettings settings;
    RecordingNetLog log;
    GameEventQueue events;
    NSysList<LobbyNotice> notices;
    // The transport the session made last.
    PlatTransport* transport = nullptr;
    NetSession session;
};
