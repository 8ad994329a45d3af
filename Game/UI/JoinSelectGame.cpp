/*
 * Lists the network games found and joins the selected one. Each update polls the session and
 * reads the list's selection into m_chosen; once kRefreshMs has passed it also enumerates the
 * games again and rebuilds the list. As m_chosen holds the game's identifier and not its row, the
 * selection survives a rebuild that moves the game to another row.
 */
#include "UI/JoinSelectGame.h"

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Base/NetMenuIds.h"
#include "Gui/NGuiListBox.h"
#include "Net/NetSession.h"
#include "Plat/PlatTransport.h"
#include "Sys/NSysLog.h"
#include "UI/ControlLookup.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/MultiLobby.h"
#include "UI/UiConnection.h"

void JoinSelectGame::Activate()
{
    if (auto* list = FindControlAs<NGuiListBox>(this, kList)) {
        list->ResetContent();
        list->SetCurSel(-1);
    }
    m_rowCount = 0;
    m_chosen = PlatGuid();
    // Lets the next Update refill the list at once instead of waiting out the interval.
    m_refilled = false;
    if (NetSession* session = Services().connection.Session()) {
        session->ProbeProviders();
        static_cast<void>(session->InitializeConnection(session->GetServiceProvider()));
    }
    m_entries = {};
}

void JoinSelectGame::Update()
{
    RufkinMenu::Update();
    NetSession* session = Services().connection.Session();
    if (session)
        session->Poll();
    // Has to come before Refill, which restores the selection from m_chosen: a row clicked since
    // the last update would otherwise be lost.
    FollowSelection();
    const bool named = !MenuControls::EditText(FindControl(this, kName)).IsEmpty();
    const bool show = named && !m_chosen.IsNull();
    if (MenuControls::IsShown(this, kJoin) != show)
        MenuControls::Show(this, kJoin, show);
    const uint32_t now = Services().connection.StopwatchElapsed();
    // The unsigned difference stays right when the 32-bit count wraps: from 0xFFFFFFF0 to 0x10 it
    // is 0x20.
    if (m_refilled && now - m_lastRefill < kRefreshMs)
        return;
    m_refilled = true;
    m_lastRefill = now;
    m_entries = {};
    if (session && session->HasDirectPlay())
        static_cast<void>(session->EnumSessions(m_entries, PlatTransport::kEnumAsync));
    Refill();
}

void JoinSelectGame::Refill()
{
    auto* list = FindControlAs<NGuiListBox>(this, kList);
    if (!list)
        return;
    list->ResetContent();
    m_rowCount = 0;
    int32_t chosenRow = -1;
    for (const SessionListEntry& entry : m_entries) {
        // Skipping empty entries makes rows and entries differ: with only entries 0 and 2 filled,
        // row 1 is entry 2. m_rows records which game each row shows.
        if (entry.instance.IsNull())
            continue;
        list->AddString(entry.name);
        if (entry.instance == m_chosen)
            chosenRow = m_rowCount;
        m_rows[size_t(m_rowCount++)] = entry.instance;
    }
    // A chosen game that is no longer listed is given up, and row -1 leaves nothing selected.
    if (chosenRow < 0)
        m_chosen = PlatGuid();
    list->SetCurSel(chosenRow);
    list->Invalidate();
}

void JoinSelectGame::FollowSelection()
{
    auto* list = FindControlAs<NGuiListBox>(this, kList);
    const int32_t row = list ? list->GetCurSel() : -1;
    // Slots of m_rows from m_rowCount on may still hold games of an earlier, longer list, so the
    // row is checked against the count.
    m_chosen = row >= 0 && row < m_rowCount ? m_rows[size_t(row)] : PlatGuid();
}

void JoinSelectGame::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    NetSession* session = Services().connection.Session();
    switch (id) {
    case kJoin:
        m_playerName = MenuControls::EditText(FindControl(this, kName));
        // Picks up a selection made since the last Update.
        FollowSelection();
        JoinChosen();
        break;
    case kBack:
    case kMainMenu:
        if (id == kBack) {
            menus.GoBack(this);
        } else {
            Services().setup.Reset();
            menus.GoToMenu(MenuIds::kMainMenu);
        }
        // Both ways out end the connection that Activate set up.
        if (session)
            session->Disconnect();
        break;
    default:
        break;
    }
}

void JoinSelectGame::JoinChosen()
{
    NetSession* session = Services().connection.Session();
    auto* lobby = dynamic_cast<MultiLobby*>(MenuManager::GetInstance().GetMenu(NetMenuIds::kMultiLobby));
    if (!session || !lobby || m_chosen.IsNull())
        return;
    Services().setup.SetVariant(GameInstance::variantMultiStandard);
    if (!session->Join(m_chosen, static_cast<const char*>(m_playerName))) {
        NSysLog("The game cannot be joined; staying in the menu.\n");
        return;
    }
    // Reached only after a successful join; the lobby takes on its client role before it is shown.
    lobby->EnterAsClient();
    MenuManager::GetInstance().GoToMenu(NetMenuIds::kMultiLobby);
}
