/*
 * Settles the game variant and carries a start from the set-up menu to the blank screen, with or
 * without the opening film. Begin returns whether the film runs, and the caller may pass that flag
 * to AskAfterFilm until the game is asked for.
 */
#include "UI/NewGameStart.h"

#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Gui/NGuiManager.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/RufkinMenu.h"
#include "UI/UiMovies.h"

namespace NewGameStart {

void SettleVariant(GameInstance& setup)
{
    // One player always gets explore, even if timed turns were chosen; two players with explore
    // fall back to standard.
    if (setup.CountPlayers() == 1)
        setup.SetVariant(GameInstance::variantExplore);
    else if (setup.GetVariant() != GameInstance::variantTimedTurns)
        setup.SetVariant(GameInstance::variantStandard);
}

bool Begin(RufkinMenu& menu)
{
    MenuManager& menus = MenuManager::GetInstance();
    const MenuServices& services = menus.Services();
    NGuiManager::Get()->SetFocus(&menu);
    bool started = false;
    if (services.options.GetSkipLeadIn())
        services.setup.SetStartOrLoad(true);
    else
        started = services.movies.PlayFramed(kFrameImage, kOpeningFilm, kFilmMode, kFilmRect);
    menus.GoToMenu(MenuIds::kBlankScreen);
    return started;
}

void AskAfterFilm(bool& started)
{
    const MenuServices& services = MenuManager::GetInstance().Services();
    if (started && !services.movies.IsPlaying()) {
        services.setup.SetStartOrLoad(true);
        // Clearing the caller's flag makes the request happen once per film.
        started = false;
    }
}

}  // namespace NewGameStart
