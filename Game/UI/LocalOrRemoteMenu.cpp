/*
 * Leads on to the hot seat or network menus, or resets the set-up and returns to the menu before.
 * Codes other than 0 are ignored, and two ids of PickCharacterMenu count as back buttons here too.
 */
#include "UI/LocalOrRemoteMenu.h"

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Base/NetMenuIds.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"

void LocalOrRemoteMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    switch (id) {
    case kHotSeat:
        menus.GoToMenu(MenuIds::kMultiHowManyPlayers);
        break;
    case kNetwork:
        menus.GoToMenu(NetMenuIds::kSelectConnectionType);
        break;
    case MenuIds::PickCharacterMenu::kBack:
    case MenuIds::PickCharacterMenu::kOtherBack:
    case kBack:
    case kOtherBack:
        Services().setup.Reset();
        menus.GoBack(this);
        break;
    default:
        break;
    }
}
