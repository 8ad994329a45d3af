#include "UI/SelectConnectionType.h"

#include "Base/GameInstance.h"
#include "Sys/NSysLog.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/UiConnection.h"

namespace {

enum Control : int32_t { kTcpIp = 8201, kIpx = 8202, kOnline = 8203, kHotSeat = 8204, kBack = 8205, kMain = 8206 };

constexpr int32_t kTcpIpProvider = 0;
constexpr int32_t kIpxProvider = 1;
constexpr int32_t kHostOrJoinMenu = 8300;
constexpr int32_t kPeopleCountMenu = 8650;
constexpr int32_t kMainMenuId = 7000;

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
        services.connection.SetServiceProvider(id == kTcpIp ? kTcpIpProvider : kIpxProvider);
        menus.GoToMenu(kHostOrJoinMenu);
        break;
    case kOnline:
        // Quitting makes sense only once the page is open in the browser.
        if (services.connection.OpenOnlineServicePage())
            services.setup.SetState(GameInstance::stateQuit);
        else
            NSysLog("%s", kNoPageLine);
        break;
    case kHotSeat:
        menus.GoToMenu(kPeopleCountMenu);
        break;
    case kBack:
    case kMain:
        services.setup.Reset();
        menus.GoToMenu(kMainMenuId);
        break;
    default:
        break;
    }
}
