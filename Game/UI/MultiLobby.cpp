/*
 * Runs the network lobby, where players pick characters and chat until the host goes on. Update
 * polls the session and then handles chat, notices and events in that order. The host decides who
 * sits where: a client only sends a hello or a claim, the host changes its setup and sends an
 * approval to all, and the clients repeat the change from it. Seats are kept in three places that
 * must move together: the setup's player kinds, the session's slots and the enabled state of the
 * character buttons.
 */
#include "UI/MultiLobby.h"

#include <string>

#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Base/NetMenuIds.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiManager.h"
#include "Net/NetPacket.h"
#include "Net/NetSession.h"
#include "Sys/NSysLog.h"
#include "UI/ControlLookup.h"
#include "UI/HostNameGame.h"
#include "UI/HostPlayerSelect.h"
#include "UI/JoinSelectGame.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/UiConnection.h"
#include "UI/UiCursor.h"

namespace {

constexpr int32_t kLobbyCursor = 1;
// A longer name does not fit the seat information.
constexpr size_t kLongestName = 15;

bool IsSlot(int32_t slot) noexcept
{
    return slot >= 0 && slot < kSeats;
}

}  // namespace

MultiLobby::~MultiLobby()
{
    // Only the program's session can still point here: a game takes the
    // queues over before the menus go, and every way out of the lobby lets
    // them go.
    if (NetSession* session = NetSession::Get()) {
        // A queue is taken back only if it is still this lobby's own, so one installed by someone
        // else stays in place.
        if (session->GetEventQueue() == &m_events)
            session->SetEventQueue(nullptr);
        if (session->GetNoticeQueue() == &m_notices)
            session->SetNoticeQueue(nullptr);
    }
}

NetSession* MultiLobby::Session() const
{
    return Services().connection.Session();
}

void MultiLobby::EnterAsHost()
{
    Enter(true);
}

void MultiLobby::EnterAsClient()
{
    Enter(false);
}

void MultiLobby::Enter(bool host)
{
    NGuiManager::Get()->SetFocus(this);
    Services().cursor.SetCursorImage(kLobbyCursor);
    NetSession* session = Session();
    // Emptied before the session gets the queues, so nothing left from an earlier stay is handled
    // as new.
    m_events.Clear();
    m_notices.RemoveAll();
    m_returning = false;
    if (session) {
        session->SetEventQueue(&m_events);
        session->SetNoticeQueue(&m_notices);
    }
    if (auto* input = FindControlAs<NGuiEdit>(this, kChatInput))
        input->SetText("");
    m_chat.Clear(this);
    for (int32_t line = kFirstChatLine; line <= kLastChatLine; ++line)
        MenuControls::Enable(this, line, false);
    m_hostView = host;
    MenuControls::Show(this, kClientCaption, !host);
    MenuControls::Show(this, kHostCaption, host);
    MenuControls::Show(this, kContinue, host);
    MenuManager& menus = MenuManager::GetInstance();
    const GameInstance& setup = Services().setup;
    if (host) {
        for (int32_t slot = 0; slot < kSeats; ++slot) {
            if (setup.GetPlayerKind(slot) == GameInstance::kindHuman) {
                SetTaken(slot, true);
                break;
            }
        }
        if (const auto* own = dynamic_cast<const HostPlayerSelect*>(menus.GetMenu(NetMenuIds::kHostPlayerSelect)))
            m_ownName = own->GetPlayerName();
        return;
    }
    if (const auto* join = dynamic_cast<const JoinSelectGame*>(menus.GetMenu(NetMenuIds::kJoinSelectGame)))
        m_ownName = join->GetPlayerName();
    if (session) {
        // The hello names no seat, only the sender's id; the host answers with one approval for
        // each taken seat.
        GameEvent hello;
        hello.type = NetPacket::typeHello;
        hello.a = hello.b = kNoPlayer;
        hello.c = session->GetOwnId();
        session->SendToHost(hello);
    }
}

void MultiLobby::Update()
{
    RufkinMenu::Update();
    NetSession* session = Session();
    if (!session)
        return;
    session->Poll();
    // One chat line at most is taken per frame; further lines wait in the session.
    ReceiveChat();
    HandleNotices();
    // A return to the main menu ends the lobby's frame.
    if (MenuManager::GetInstance().GetCurrentMenu() != this)
        return;
    // No event handler switches menus, so the whole queue can be emptied without testing the
    // current menu again.
    while (!m_events.IsEmpty())
        HandleEvent(m_events.TakeHead());
}

void MultiLobby::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    Invalidate();
}

void MultiLobby::OnControl(int32_t id, int32_t code, int32_t)
{
    // Enter in the chat input carries its own code, so it is tested before codes other than 0 are
    // turned away.
    if (id == kChatInput && code == static_cast<int32_t>(NGuiEditNotify::kEnter)) {
        SendChat();
        return;
    }
    if (code != 0)
        return;
    if (id >= kFirstCharacter && id <= kLastCharacter)
        ClickCharacter(id - kFirstCharacter);
    else if (id == kLeave)
        Leave();
    else if (id == kContinue)
        Continue();
}

// ---- chat ----

void MultiLobby::SendChat()
{
    auto* input = FindControlAs<NGuiEdit>(this, kChatInput);
    if (!input)
        return;
    NSysString text;
    input->GetText(text);
    if (NetSession* session = Session())
        session->SendChat(text);
    input->SetText("");
}

void MultiLobby::ReceiveChat()
{
    NSysString line;
    if (NetSession* session = Session(); session && session->PopChat(line))
        m_chat.Receive(this, static_cast<const char*>(line));
}

// ---- notices ----

void MultiLobby::HandleNotices()
{
    // Notices queued while handling (the returns) wait for the next frame.
    for (int32_t count = m_notices.GetCount(); count > 0 && !m_notices.IsEmpty(); --count) {
        // A notice that must wait goes back to the head and ends the loop, which keeps the order
        // and holds up those behind it.
        const LobbyNotice notice = m_notices.RemoveHead();
        if (!HandleNotice(notice)) {
            m_notices.AddHead(notice);
            return;
        }
        if (MenuManager::GetInstance().GetCurrentMenu() != this)
            return;
    }
}

// False means not finished: the caller keeps the notice for the next frame. Losing the host or the
// session writes a chat line and queues typeBackToMenu, which does the waiting.
bool MultiLobby::HandleNotice(const LobbyNotice& notice)
{
    switch (notice.type) {
    case LobbyNotice::typeHostLeft:
        m_chat.Put(this, 0, "HOST HAS BEEN DROPPED");
        m_notices.AddTail({LobbyNotice::typeBackToMenu, kNoPlayer});
        return true;
    case LobbyNotice::typePlayerDropped:
        PlayerDropped(notice.slot);
        return true;
    case LobbyNotice::typeSessionLost:
        m_chat.Put(this, 0, "SESSION HAS BEEN LOST");
        m_notices.AddTail({LobbyNotice::typeBackToMenu, kNoPlayer});
        return true;
    case LobbyNotice::typeBackToMenu: {
        // The message stays on screen for a while before the lobby goes.
        const uint32_t now = Services().connection.StopwatchElapsed();
        // The first pass starts the clock; later frames compare against the same m_returnSince, so
        // the wait is not restarted.
        if (!m_returning) {
            m_returning = true;
            m_returnSince = now;
        }
        if (now - m_returnSince < kReturnMs)
            return false;
        ReturnToMainMenu();
        return true;
    }
    default:
        return true;
    }
}

void MultiLobby::PlayerDropped(int32_t slot)
{
    if (!IsSlot(slot)) {
        NSysLog("NET ERROR: a dropped player in seat %d ignored\n", slot);
        return;
    }
    GameInstance& setup = Services().setup;
    // Built before the name is cleared below, or the line would name no one.
    const std::string line = std::string(static_cast<const char*>(setup.GetPlayerName(slot))) + " HAS BEEN DROPPED";
    m_chat.Put(this, 0, line);
    setup.SetPlayerKind(slot, GameInstance::kindNone);
    setup.SetPlayerName(slot, "");
    SetTaken(slot, false);
    if (NetSession* session = Session()) {
        // The freed seat may be taken by someone new.
        if (m_hostView)
            static_cast<void>(session->UpdateSessionDesc());
        session->ClearSlot(slot);
    }
}

// ---- events ----

void MultiLobby::HandleEvent(const QueuedEvent& queued)
{
    const GameEvent& event = queued.event;
    // Claims and hellos are for the host, approvals for clients; one that arrives on the wrong
    // side is logged and dropped, and other types are ignored.
    switch (event.type) {
    case NetPacket::typeClaim:
    case NetPacket::typeHello:
        if (m_hostView)
            HandleHostMessage(event);
        else
            NSysLog("NET ERROR: host message %d reached a client; dropped\n", event.type);
        break;
    case NetPacket::typeClaimApproved:
        if (!m_hostView)
            HandleClientMessage(event);
        else
            NSysLog("NET ERROR: client message %d reached the host; dropped\n", event.type);
        break;
    default:
        break;
    }
}

void MultiLobby::HandleHostMessage(const GameEvent& event)
{
    NetSession* session = Session();
    if (!session)
        return;
    if (event.type == NetPacket::typeClaim) {
        HostClaim(event);
        return;
    }
    // A newcomer learns who is taken.
    for (int32_t slot = 0; slot < kSeats; ++slot) {
        // From and to are the same seat, so no client gives one up; those who already know the
        // seat just set it again.
        if (IsTaken(slot))
            SendApproval(slot, slot, session->GetSlot(slot).id);
    }
}

void MultiLobby::HostClaim(const GameEvent& event)
{
    NetSession& session = *Session();
    GameInstance& setup = Services().setup;
    // The claim carries the old seat in a, the wanted seat in b and the player's id in c, as
    // ClickCharacter fills them.
    const int32_t from = event.a;
    const int32_t to = event.b;
    NSysLog("OLDPLAYER: %d\n", from);
    NSysLog("NEWPLAYER: %d\n", to);
    if (!IsSlot(to)) {
        NSysLog("NET ERROR: a claim for seat %d dropped\n", to);
        return;
    }
    // The session took the claim only in its sender's name; its old seat must
    // be the one that sender holds.
    int32_t seat = kNoPlayer;
    for (int32_t slot = 0; slot < kSeats && seat == kNoPlayer; ++slot) {
        if (session.GetSlot(slot).id == event.c)
            seat = slot;
    }
    // A sender without a slot leaves seat at kNoPlayer, and then only a claim from kNoPlayer gets
    // past here.
    if (from != seat) {
        NSysLog("NET ERROR: a claim from seat %d by the holder of seat %d dropped\n", from, seat);
        return;
    }
    // Both records must agree: a newcomer can hold a session slot while the setup still has no
    // player there.
    const bool free =
        setup.GetPlayerKind(to) == GameInstance::kindNone && session.GetSlot(to).id == NetPlayerSlot::kFree;
    // The second case lets a newcomer confirm the seat it already holds. Its slot is not kFree, so
    // a claim from 2 to 2 fails the first test and passes here while button 2 is enabled.
    if (free || (from == to && !IsTaken(to))) {
        if (IsSlot(from) && from != to) {
            setup.SetPlayerKind(from, GameInstance::kindNone);
            SetTaken(from, false);
        }
        setup.SetPlayerKind(to, GameInstance::kindHuman);
        SetTaken(to, true);
        if (from != to)
            session.MoveSlot(from, to);
        // A name of 16 characters or more is not copied to the setup, yet the seat is still
        // granted and approved.
        const NSysString name = session.GetPlayerName(event.c);
        if (static_cast<size_t>(name.GetLength()) <= kLongestName)
            setup.SetPlayerName(to, name);
        SendApproval(from, to, event.c);
    }
    // Once the player count equals the number held by HostNameGame, the session takes no more
    // players.
    const auto* naming =
        dynamic_cast<const HostNameGame*>(MenuManager::GetInstance().GetMenu(NetMenuIds::kHostNameGame));
    if (naming && setup.CountPlayers() == naming->GetPlayers())
        static_cast<void>(session.CloseToNewPlayers());
}

void MultiLobby::HandleClientMessage(const GameEvent& event)
{
    NetSession* session = Session();
    if (!session)
        return;
    GameInstance& setup = Services().setup;
    const int32_t from = event.a;
    const int32_t to = event.b;
    NSysLog("CLIENT APPROVE NEW PLAYER OLDPLAYER: %d\n", from);
    NSysLog("CLIENT APPROVE NEW PLAYER NEWPLAYER: %d\n", to);
    // From may be kNoPlayer, for a player who held no seat before; to must be a real seat.
    if (from < 0 || from > kNoPlayer || !IsSlot(to)) {
        NSysLog("NET ERROR: an approval from seat %d to seat %d dropped\n", from, to);
        return;
    }
    if (IsSlot(from) && from != to) {
        setup.SetPlayerKind(from, GameInstance::kindNone);
        SetTaken(from, false);
    }
    // When this client's own move is approved, its seat number follows. With own seat 1 and an
    // approval from 1 to 3, seat 1 is freed, the own slot becomes 3 and button 3 is disabled.
    if (IsSlot(from) && from == session->OwnSlot())
        session->SetOwnSlot(to);
    setup.SetPlayerKind(to, GameInstance::kindHuman);
    SetTaken(to, true);
    if (from != to)
        session->MoveSlot(from, to);
    setup.SetPlayerName(to, session->GetPlayerName(event.c));
}

// ---- the player's own choices ----

void MultiLobby::ClickCharacter(int32_t character)
{
    PlayVoice(character);
    NetSession* session = Session();
    if (!session)
        return;
    // A client changes nothing here; its seat moves when the host's approval reaches
    // HandleClientMessage.
    if (!m_hostView) {
        // Until the host's seat for this player arrives, a claim would name no
        // seat, and the host refuses it.
        if (!IsSlot(session->OwnSlot()))
            return;
        GameEvent claim;
        claim.type = NetPacket::typeClaim;
        claim.a = session->OwnSlot();
        claim.b = character;
        claim.c = session->GetOwnId();
        session->SendToHost(claim);
        return;
    }
    GameInstance& setup = Services().setup;
    const int32_t own = session->OwnSlot();
    // A character that is taken, or whose seat a newcomer holds until its
    // claim arrives, stays with its player.
    if (character == own || setup.GetPlayerKind(character) != GameInstance::kindNone ||
        session->GetSlot(character).id != NetPlayerSlot::kFree || IsTaken(character))
        return;
    // The host needs no claim: it moves itself at once and then tells the clients with the same
    // approval they get for a claim.
    session->MoveSlot(own, character);
    session->SetOwnSlot(character);
    setup.SetPlayerName(character, m_ownName);
    if (IsSlot(own)) {
        setup.SetPlayerKind(own, GameInstance::kindNone);
        SetTaken(own, false);
    }
    setup.SetPlayerKind(character, GameInstance::kindHuman);
    SetTaken(character, true);
    SendApproval(own, character, session->GetOwnId());
}

void MultiLobby::Continue()
{
    if (!m_hostView || Services().setup.CountPlayers() <= 1)
        return;
    NetSession* session = Session();
    // The set-up menus run from here on; nothing polls until the game.
    if (session) {
        // Only the notice queue is let go here; m_events stays with the session.
        session->SetNoticeQueue(nullptr);
        static_cast<void>(session->CloseToNewPlayers());
    }
    MenuManager::GetInstance().GoToMenu(NetMenuIds::kHostSetComputerPlayers);
}

void MultiLobby::Leave()
{
    // Enter does not reset the buttons, so they are enabled here; otherwise old seats would still
    // count as taken next time.
    for (int32_t slot = 0; slot < kSeats; ++slot)
        SetTaken(slot, false);
    Services().setup.Reset();
    if (NetSession* session = Session()) {
        session->SetEventQueue(nullptr);
        session->Leave();
    }
    MenuManager::GetInstance().GoToMenu(MenuIds::kMainMenu);
}

void MultiLobby::ReturnToMainMenu()
{
    m_returning = false;
    m_notices.RemoveAll();
    m_events.Clear();
    Leave();
}

// ---- seats ----

void MultiLobby::SendApproval(int32_t from, int32_t to, int32_t playerId)
{
    GameEvent approval;
    approval.type = NetPacket::typeClaimApproved;
    approval.a = from;
    approval.b = to;
    approval.c = playerId;
    if (NetSession* session = Session())
        session->SendToAll(approval);
}

// The enabled state of the button is the lobby's record of a taken seat, so enabling or disabling
// it elsewhere changes what IsTaken answers.
void MultiLobby::SetTaken(int32_t slot, bool taken)
{
    if (NGuiWindow* button = FindControl(this, kFirstCharacter + slot)) {
        MenuControls::Enable(button, !taken);
        button->Invalidate();
    }
}

bool MultiLobby::IsTaken(int32_t slot) const
{
    // A missing button counts as not taken.
    const NGuiWindow* button = FindControl(this, kFirstCharacter + slot);
    return button && !button->IsEnabled();
}
