/*
 * Collects the name and player count for a game to be hosted. The count is stored on the click,
 * while the name stays in its edit box and is copied when continue is pressed, before the
 * character menu opens. Update shows or hides continue.
 */
#include "UI/HostNameGame.h"

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Base/NetMenuIds.h"
#include "UI/ControlLookup.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"

namespace {

constexpr int32_t kFewestPlayers = 2;

}  // namespace

void HostNameGame::Activate()
{
    // The button and the count are cleared together: continue depends on the button, while
    // GetPlayers hands out the count.
    MenuControls::Enable(m_countButton, true);
    m_countButton = nullptr;
    m_players = 0;
}

void HostNameGame::Update()
{
    RufkinMenu::Update();
    const bool named = !MenuControls::EditText(FindControl(this, kName)).IsEmpty();
    const bool show = named && m_countButton;
    if (MenuControls::IsShown(this, kContinue) != show)
        MenuControls::Show(this, kContinue, show);
}

void HostNameGame::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    MenuControls::SetLook(m_countButton, MenuControls::kHighlightedLook);
}

void HostNameGame::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    if (id >= kTwo && id <= kFour) {
        MenuControls::Enable(m_countButton, true);
        m_countButton = FindControl(this, id);
        MenuControls::Enable(m_countButton, false);
        // Relies on consecutive ids from kTwo to kFour: the id after kTwo gives 2 + 1 = 3 players.
        m_players = kFewestPlayers + id - kTwo;
        return;
    }
    switch (id) {
    case kBack:
        menus.GoBack(this);
        break;
    case kMainMenu:
        Services().setup.Reset();
        menus.GoToMenu(MenuIds::kMainMenu);
        break;
    case kContinue:
        m_sessionName = MenuControls::EditText(FindControl(this, kName));
        menus.GoToMenu(NetMenuIds::kHostPlayerSelect);
        break;
    default:
        break;
    }
}
