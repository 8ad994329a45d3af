/*
 * Shows a summary of the single-player game about to begin and starts it. Activate copies the
 * line-up marks from the game type menu's controls and shows the caption for the difficulty in the
 * setup record. Start keeps what Begin answers in m_movieStarted, which Update hands to
 * NewGameStart on each pass.
 */
#include "UI/SingleStartGameMenu.h"

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/NewGameStart.h"

void SingleStartGameMenu::Activate()
{
    if (const RufkinMenu* gameType = MenuManager::GetInstance().GetMenu(MenuIds::kSinglePlayerGameTypeMenu)) {
        // Each mark mirrors the one at the same distance from the game type menu's first mark, so
        // the two ranges must keep the same order.
        for (int32_t mark = kFirstMark; mark <= kLastMark; ++mark)
            MenuControls::Show(
                this, mark,
                MenuControls::IsShown(gameType, mark - kFirstMark + MenuIds::SinglePlayerGameTypeMenu::kFirstMark));
    }
    MenuControls::ShowRange(this, kEasy, kLastDifficulty, false);
    const int32_t difficulty = Services().setup.GetDifficulty();
    // The captions must follow the difficulty values from kEasy on: a value of 1 shows kEasy + 1.
    // A value out of range leaves them all hidden.
    if (difficulty >= GameInstance::difficultyEasy && difficulty <= GameInstance::difficultyHard)
        MenuControls::Show(this, kEasy + difficulty, true);
    MenuControls::Show(this, kFrame, true);
}

void SingleStartGameMenu::Update()
{
    RufkinMenu::Update();
    NewGameStart::AskAfterFilm(m_movieStarted);
}

void SingleStartGameMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    GameInstance& setup = Services().setup;
    if (id == kBack) {
        menus.GoBack(this);
    } else if (id == kMainMenu) {
        setup.Reset();
        menus.GoToMenu(MenuIds::kMainMenu);
    } else if (id == kStart) {
        // The mode is set before the variant is settled and the game begun.
        setup.SetGameMode(GameInstance::modeSinglePlayer);
        NewGameStart::SettleVariant(setup);
        m_movieStarted = NewGameStart::Begin(*this);
    }
}
