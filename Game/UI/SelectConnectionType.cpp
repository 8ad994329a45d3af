/*
 * Routes the player to a kind of multiplayer game. The two network choices differ only in the
 * service provider they set before both open the host-or-join menu, and hot seat goes straight to
 * the player count. The online choice leaves the program if its page opens and otherwise stays
 * here.
 */
#include "UI/SelectConnectionType.h"

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Base/NetMenuIds.h"
#include "Sys/NSysLog.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/UiConnection.h"

namespace {

constexpr int32_t kTcpIpProvider = 0;
constexpr int32_t kIpxProvider = 1;

}  // namespace

void SelectConnectionType::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    const MenuServices& services = Services();
    switch (id) {
    case kTcpIp:
    case kIpx:
        // Set before the switch, so the provider is already chosen when the next menu becomes
        // current.
        services.connection.SetServiceProvider(id == kTcpIp ? kTcpIpProvider : kIpxProvider);
        menus.GoToMenu(NetMenuIds::kHostOrJoin);
        break;
    case kOnline:
        // Quitting makes sense only once the page is open in the browser.
        if (services.connection.OpenOnlineServicePage())
            services.setup.SetState(GameInstance::stateQuit);
        else
            NSysLog("%s", kNoPageLine);
        break;
    case kHotSeat:
        menus.GoToMenu(MenuIds::kMultiHowManyPlayers);
        break;
    // Both buttons lead to the main menu and discard the setup made so far.
    case kBack:
    case kMain:
        services.setup.Reset();
        menus.GoToMenu(MenuIds::kMainMenu);
        break;
    default:
        break;
    }
}
