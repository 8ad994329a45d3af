#include "UI/MainMenu.h"

#include "Base/GameInstance.h"
#include "Gui/NGuiManager.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/OptionsMenu.h"
#include "UI/UiMovies.h"

namespace {

enum Control : int32_t {
    kQuit = 7001,
    kAbout = 7002,
    kRules = 7003,
    kOptions = 7004,
    kIntro = 7005,
    kNetwork = 7006,
    kNewGame = 7007,
    kLoad = 7008,
};

constexpr int32_t kAboutMenu = 8800;
constexpr int32_t kRulesMenu = 8700;
constexpr int32_t kOptionsMenu = 8600;
constexpr int32_t kNetworkMenu = 8200;
constexpr int32_t kPickCharacterMenu = 7200;
constexpr int32_t kLoadMenu = 8900;
constexpr int32_t kSinglePlayerMode = 1;

}  // namespace

void MainMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    switch (id) {
    case kQuit:
        Services().setup.SetState(GameInstance::stateQuit);
        break;
    case kAbout:
        menus.GoToMenu(kAboutMenu);
        break;
    case kRules:
        menus.GoToMenu(kRulesMenu);
        break;
    case kOptions:
        menus.GoToMenu(kOptionsMenu);
        if (auto* options = dynamic_cast<OptionsMenu*>(menus.GetMenu(kOptionsMenu)))
            options->Refresh();
        break;
    case kIntro:
        // The film's skip keys must not reach a control of the menu.
        NGuiManager::Get()->SetFocus(this);
        static_cast<void>(Services().movies.PlayFile(kIntroFilm, kIntroFitMode));
        break;
    case kNetwork:
        menus.GoToMenu(kNetworkMenu);
        break;
    case kNewGame:
        menus.GoToMenu(kPickCharacterMenu);
        Services().setup.SetGameMode(kSinglePlayerMode);
        break;
    case kLoad:
        menus.GoToMenu(kLoadMenu);
        break;
    default:
        break;
    }
}
