/*
 * Polls the movie player every frame and sets the start-or-load flag once nothing plays.
 */
#include "UI/BlankScreen.h"

#include "Base/GameInstance.h"
#include "UI/MenuServices.h"
#include "UI/UiMovies.h"

void BlankScreen::Update()
{
    RufkinMenu::Update();
    if (!Services().movies.IsPlaying())
        Services().setup.SetStartOrLoad(true);
}
