/*
 * Sends the player to the hosting or the joining side of the network menus. A control notification
 * sets the difficulty to easy even if its code is then ignored. Main menu also resets the game
 * setup before leaving, which back does not do here.
 */
#include "UI/HostOrJoin.h"

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Base/NetMenuIds.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"

void HostOrJoin::OnControl(int32_t id, int32_t code, int32_t)
{
    GameInstance& setup = Services().setup;
    // The host chooses the difficulty later; until then every network game
    // starts from the easiest.
    static_cast<void>(setup.SetDifficulty(GameInstance::difficultyEasy));
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    switch (id) {
    case kHost:
        menus.GoToMenu(NetMenuIds::kHostNameGame);
        break;
    case kJoin:
        menus.GoToMenu(NetMenuIds::kJoinSelectGame);
        break;
    case kBack:
        menus.GoBack(this);
        break;
    case kMainMenu:
        setup.Reset();
        menus.GoToMenu(MenuIds::kMainMenu);
        break;
    default:
        break;
    }
}
