/*
 * Turns a player-count button into m_people and moves on to the human selection, which reads the
 * number back through GetPeople; the other two buttons leave, and the main menu one also resets
 * the setup.
 */
#include "UI/MultiHowManyPlayers.h"

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Base/NetMenuIds.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"

void MultiHowManyPlayers::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    if (id >= kTwo && id <= kFour) {
        m_people = id - kTwo + 2;
        menus.GoToMenu(MenuIds::kMultiHumanSelectMenu);
    } else if (id == kBack) {
        menus.GoToMenu(NetMenuIds::kSelectConnectionType);
    } else if (id == kMainMenu) {
        Services().setup.Reset();
        menus.GoToMenu(MenuIds::kMainMenu);
    }
}
