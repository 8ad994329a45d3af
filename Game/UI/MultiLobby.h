#pragma once

#include <cstdint>

#include "Base/NetMenuIds.h"
#include "Net/LobbyNotice.h"
#include "Rules/GameEventQueue.h"
#include "Sys/NSysList.h"
#include "Sys/NSysString.h"
#include "UI/LobbyChatLines.h"
#include "UI/RufkinMenu.h"

class NetSession;

// Where the players of a network session meet before the game: each claims
// one of the four characters through the host, everyone chats, and the host
// goes on to the game set-up. A disabled character button means the
// character is taken. Dropped players, a host that left and a lost session
// are reported on the first chat line.
//
// The host decides every claim. What arrives is checked before it counts: a
// claim is taken only for a character 0-3 and in the sender's own seat, an
// approval only with seats in range, host messages only on the host and
// approvals only on a client; anything else is logged with "NET ERROR: "
// and dropped.
class MultiLobby : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MultiLobby, RufkinMenu);

    using enum NetMenuIds::MultiLobby::Control;
    static constexpr uint32_t kReturnMs = 5000;

    ~MultiLobby() override;

    void EnterAsHost();
    void EnterAsClient();

    void Update() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

    bool IsHostView() const noexcept { return m_hostView; }
    const NSysString& GetOwnName() const noexcept { return m_ownName; }
    const LobbyChatLines& ChatLines() const noexcept { return m_chat; }

private:
    void Enter(bool host);
    void SendChat();
    void ReceiveChat();
    void HandleNotices();
    // False while a return waits for its time.
    bool HandleNotice(const LobbyNotice& notice);
    void HandleEvent(const QueuedEvent& queued);
    void HandleHostMessage(const GameEvent& event);
    void HandleClientMessage(const GameEvent& event);
    void HostClaim(const GameEvent& event);
    void PlayerDropped(int32_t slot);
    void ClickCharacter(int32_t character);
    void Continue();
    void Leave();
    // Every button enabled, the set-up reset, the main menu, the session left.
    void ReturnToMainMenu();

    void SendApproval(int32_t from, int32_t to, int32_t playerId);
    void SetTaken(int32_t slot, bool taken);
    bool IsTaken(int32_t slot) const;
    NetSession* Session() const;

    LobbyChatLines m_chat{kFirstChatLine};
    bool m_hostView = false;
    NSysString m_ownName;
    GameEventQueue m_events;
    NSysList<LobbyNotice> m_notices;
    bool m_returning = false;
    uint32_t m_returnSince = 0;
};
