/*
 * Turns each button of the main menu into a step: most open another menu through MenuManager,
 * while quitting only sets the game's state and the intro plays a film in place. Codes other than
 * 0 are ignored.
 */
#include "UI/MainMenu.h"

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Base/NetMenuIds.h"
#include "Gui/NGuiManager.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/OptionsMenu.h"
#include "UI/UiMovies.h"

namespace {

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
        menus.GoToMenu(MenuIds::kAboutMenu);
        break;
    case kRules:
        menus.GoToMenu(MenuIds::kRulesSelectionMenu);
        break;
    case kOptions:
        menus.GoToMenu(MenuIds::kOptionsMenu);
        // GetMenu returns the very instance GoToMenu has just shown, since the options menu is
        // kept and not rebuilt.
        if (auto* options = dynamic_cast<OptionsMenu*>(menus.GetMenu(MenuIds::kOptionsMenu)))
            options->Refresh();
        break;
    case kIntro:
        // The film's skip keys must not reach a control of the menu.
        NGuiManager::Get()->SetFocus(this);
        static_cast<void>(Services().movies.PlayFile(kIntroFilm, kIntroFitMode));
        break;
    case kNetwork:
        menus.GoToMenu(NetMenuIds::kSelectConnectionType);
        break;
    case kNewGame:
        menus.GoToMenu(MenuIds::kPickCharacterMenu);
        // Set after GoToMenu, so the mode is stored once the pick menu's Activate has already run.
        Services().setup.SetGameMode(kSinglePlayerMode);
        break;
    case kLoad:
        menus.GoToMenu(MenuIds::kLoadGameMenu);
        break;
    default:
        break;
    }
}
