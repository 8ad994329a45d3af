/*
 * Lets the host pick a character and enter a name, writes both into the game setup and opens the
 * network session. Pressing a character shows OK; OK or Enter runs Ok, which records the player
 * and then calls CreateSession. The session name and player count come from the HostNameGame menu,
 * so that step has to be done before this one.
 */
#include "UI/HostPlayerSelect.h"

#include "Base/GameInstance.h"
#include "Base/NetMenuIds.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiManager.h"
#include "Net/NetSession.h"
#include "Sys/NSysLog.h"
#include "UI/HostNameGame.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/MultiLobby.h"
#include "UI/UiConnection.h"

void HostPlayerSelect::Activate()
{
    MenuControls::Show(this, kOk, false);
    MenuControls::ShowRange(this, kFirstEdit, kLastMarker, false);
}

void HostPlayerSelect::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    MenuControls::SetLook(m_entry.GetButton(), MenuControls::kPressedLook);
}

void HostPlayerSelect::OnControl(int32_t id, int32_t code, int32_t)
{
    // Enter arrives with its own code, so it has to be handled before the check below drops every
    // code but 0.
    if (code == static_cast<int32_t>(NGuiEditNotify::kEnter) && m_entry.IsEdit(id)) {
        NGuiManager::Get()->SetFocus(this);
        Ok();
        return;
    }
    if (code != 0)
        return;
    if (id >= kFirstCharacter && id <= kLastCharacter) {
        const int32_t character = id - kFirstCharacter;
        PlayVoice(character);
        m_entry.Choose(this, character);
        MenuControls::Enable(m_entry.GetButton(), false);
        MenuControls::Show(this, kOk, true);
    } else if (id == kOk) {
        Ok();
    } else if (id == kBack || id == kOtherBack) {
        Services().setup.Reset();
        MenuManager::GetInstance().GoBack(this);
        m_entry.PutBack();
    }
}

void HostPlayerSelect::Ok()
{
    // The local copy is what the setup and the session use after PutBack.
    const int32_t character = m_entry.GetCharacter();
    // Enter in a box that a back press just hid.
    if (character < 0)
        return;
    m_entry.PutBack();
    m_playerName = m_entry.GetName();
    GameInstance& setup = Services().setup;
    setup.SetPlayerName(character, m_playerName);
    setup.SetPlayerKind(character, GameInstance::kindHuman);
    // Has to come before CreateSession, which looks up the player's name by the session's own
    // slot.
    if (NetSession* session = Services().connection.Session())
        session->SetOwnSlot(character);
    CreateSession();
}

void HostPlayerSelect::CreateSession()
{
    MenuManager& menus = MenuManager::GetInstance();
    NetSession* session = Services().connection.Session();
    const auto* naming = dynamic_cast<const HostNameGame*>(menus.GetMenu(NetMenuIds::kHostNameGame));
    auto* lobby = dynamic_cast<MultiLobby*>(menus.GetMenu(NetMenuIds::kMultiLobby));
    // Without one of the three nothing is hosted and the menu stays, though Ok has already written
    // the name and kind into the setup.
    if (!session || !naming || !lobby)
        return;
    session->ProbeProviders();
    static_cast<void>(session->InitializeConnection(session->GetServiceProvider()));
    const GameInstance& setup = Services().setup;
    if (!session->Host(static_cast<const char*>(naming->GetSessionName()),
                       static_cast<const char*>(setup.GetPlayerName(session->OwnSlot())), naming->GetPlayers())) {
        NSysLog("The game cannot be hosted; staying in the menu.\n");
        return;
    }
    // The lobby takes on its host role before it is shown, and only after Host has succeeded.
    lobby->EnterAsHost();
    // The lobby takes this menu's place on screen.
    menus.GoToMenu(NetMenuIds::kMultiLobby);
}
