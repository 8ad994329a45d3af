/*
 * Shows a finished hot-seat line-up with its difficulty and starts the game from it. Activate
 * copies the marks from the game-type menu and reads the difficulty from the shared set-up. Start
 * keeps Begin's result in m_movieStarted, and Update polls it each time to ask for the game after
 * the film.
 */
#include "UI/MultiStartGameMenu.h"

#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "UI/ControlLookup.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/MultiPlayerGameTypeMenu.h"
#include "UI/NewGameStart.h"
#include "UI/UiCursor.h"

namespace {

constexpr int32_t kMarkCount = 16;
constexpr int32_t kSourceFirstMark = MultiPlayerGameTypeMenu::kFirstMark;
constexpr int32_t kSourceMarker = MultiPlayerGameTypeMenu::kNextMarker;

}  // namespace

void MultiStartGameMenu::Activate()
{
    // Only the game-type menu has the line-up this menu copies.
    if (const auto* previous = dynamic_cast<const MultiPlayerGameTypeMenu*>(GetPreviousMenu())) {
        // Marks are paired by index, so both menus must number their 16 marks consecutively and in
        // the same order. Entered from another menu, the marks stay as they were.
        for (int32_t index = 0; index < kMarkCount; ++index) {
            const NGuiWindow* mark = FindControl(previous, kSourceFirstMark + index);
            MenuControls::PlaceOn(this, kFirstMark + index, mark);
            MenuControls::Show(this, kFirstMark + index, mark && mark->IsVisible());
        }
        const NGuiWindow* marker = FindControl(previous, kSourceMarker);
        MenuControls::PlaceOn(this, kNextMarker, marker);
        // The visibility is copied too, not worked out again from the player counts.
        MenuControls::Show(this, kNextMarker, marker && marker->IsVisible());
    }
    // All difficulty pictures are hidden first so that one from before cannot remain. The id is
    // kEasy plus the difficulty value, and a value outside easy to hard leaves them all hidden.
    MenuControls::ShowRange(this, kEasy, kLastDifficulty, false);
    MenuControls::Show(this, kFrame, true);
    const int32_t difficulty = Services().setup.GetDifficulty();
    if (difficulty >= GameInstance::difficultyEasy && difficulty <= GameInstance::difficultyHard)
        MenuControls::Show(this, kEasy + difficulty, true);
}

void MultiStartGameMenu::Update()
{
    RufkinMenu::Update();
    NewGameStart::AskAfterFilm(m_movieStarted);
}

void MultiStartGameMenu::OnControl(int32_t id, int32_t code, int32_t)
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
        Services().cursor.ShowCursor(false);
        setup.SetGameMode(GameInstance::modeHotSeat);
        NewGameStart::SettleVariant(setup);
        // False when the film was skipped or did not start; Update then asks for nothing.
        m_movieStarted = NewGameStart::Begin(*this);
    }
}
