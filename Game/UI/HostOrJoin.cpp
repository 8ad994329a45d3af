#include "UI/HostOrJoin.h"

#include "Base/GameInstance.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"

namespace {

enum Control : int32_t { kHost = 8301, kJoin = 8302, kBack = 8303, kMainMenu = 8304 };

constexpr int32_t kNameGameMenu = 8350;
constexpr int32_t kJoinMenu = 8400;
constexpr int32_t kMainMenuId = 7000;

}  // namespace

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
        menus.GoToMenu(kNameGameMenu);
        break;
    case kJoin:
        menus.GoToMenu(kJoinMenu);
        break;
    case kBack:
        menus.GoBack(this);
        break;
    case kMainMenu:
        setup.Reset();
        menus.GoToMenu(kMainMenuId);
        break;
    default:
        break;
    }
}
