#include "UI/LocalOrRemoteMenu.h"

#include "Base/GameInstance.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"

void LocalOrRemoteMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    switch (id) {
    case 7602:
        menus.GoToMenu(8650);
        break;
    case 7603:
        menus.GoToMenu(8200);
        break;
    case 7214:
    case 7215:
    case 7604:
    case 7605:
        Services().setup.Reset();
        menus.GoBack(this);
        break;
    default:
        break;
    }
}
