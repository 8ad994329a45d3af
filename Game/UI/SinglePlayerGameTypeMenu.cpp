/*
 * Takes the last choices of a single-player game and starts it. Activate copies the line-up from
 * the computer player menu's visible marks, so that menu's controls, not the setup record, decide
 * what shows here. Difficulty and timing live in m_choice, which sees each click first and reaches
 * the setup record only when Start applies it.
 */
#include "UI/SinglePlayerGameTypeMenu.h"

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "UI/LogGameSetup.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/NewGameStart.h"
#include "UI/PickComputerPlayerMenu.h"
#include "UI/UiCursor.h"

void SinglePlayerGameTypeMenu::Activate()
{
    MenuControls::ShowRange(this, kTimingFrame, kTimed, true);
    if (RufkinMenu* computers = MenuManager::GetInstance().GetMenu(MenuIds::kPickComputerPlayerMenu)) {
        // Marks are matched by their distance from the first, so both menus must list them in the
        // same order: the third there sets the third here.
        for (int32_t mark = PickComputerPlayerMenu::kFirstMark; mark <= PickComputerPlayerMenu::kLastMark; ++mark)
            MenuControls::Show(this, kFirstMark + mark - PickComputerPlayerMenu::kFirstMark,
                               MenuControls::IsShown(computers, mark));
    }
    const GameInstance& setup = Services().setup;
    // The note shows when at least one player in the setup is not human.
    MenuControls::Show(this, kComputersNote, setup.CountHumanPlayers() != setup.CountPlayers());
    m_choice.Reset(this);
    // A lone player gets no timing choice, so the controls shown at the top are hidden again.
    if (setup.CountPlayers() == 1)
        MenuControls::ShowRange(this, kTimingFrame, kTimed, false);
}

void SinglePlayerGameTypeMenu::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    m_choice.Highlight();
}

void SinglePlayerGameTypeMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    // A click that m_choice takes as its own never reaches the switch below.
    if (code != 0 || m_choice.OnClick(this, id))
        return;
    MenuManager& menus = MenuManager::GetInstance();
    GameInstance& setup = Services().setup;
    switch (id) {
    case kBack:
        // The computer seats are cleared and the computer menu is activated anew, so its marks and
        // the setup record agree on an empty line-up.
        GameTypeChoice::ClearComputerSeats(setup);
        if (RufkinMenu* computers = menus.GetMenu(MenuIds::kPickComputerPlayerMenu))
            computers->Activate();
        menus.GoBack(this);
        break;
    case kMainMenu:
        setup.Reset();
        menus.GoToMenu(MenuIds::kMainMenu);
        break;
    case kStart:
        Start();
        break;
    default:
        break;
    }
}

void SinglePlayerGameTypeMenu::Start()
{
    GameInstance& setup = Services().setup;
    Services().cursor.ShowCursor(false);
    // The choices go into the record first, so that settling the variant, logging and starting all
    // work with them.
    m_choice.Apply(setup);
    setup.SetGameMode(GameInstance::modeSinglePlayer);
    NewGameStart::SettleVariant(setup);
    LogGameSetup(setup);
    static_cast<void>(NewGameStart::Begin(*this));
}
