#include "UI/MultiHowManyPlayers.h"

#include "Base/GameInstance.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"

namespace {

enum Control : int32_t { kBack = 8652, kMainMenu = 8653, kTwo = 8654, kFour = 8656 };

constexpr int32_t kPeopleMenu = 7700;
constexpr int32_t kConnectionMenu = 8200;
constexpr int32_t kMainMenuId = 7000;

}  // namespace

void MultiHowManyPlayers::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    if (id >= kTwo && id <= kFour) {
        m_people = id - kTwo + 2;
        menus.GoToMenu(kPeopleMenu);
    } else if (id == kBack) {
        menus.GoToMenu(kConnectionMenu);
    } else if (id == kMainMenu) {
        Services().setup.Reset();
        menus.GoToMenu(kMainMenuId);
    }
}
