/*
 * Lets hot-seat players pick the difficulty and timing over a line-up copied from the previous
 * menu, then starts the game. Activate copies the controls, and m_choice sees every click before
 * OnControl handles navigation. Each way out releases m_choice before leaving. Start writes the
 * choice and the mode into the shared set-up before handing over to NewGameStart.
 */
#include "UI/MultiPlayerGameTypeMenu.h"

#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "UI/ControlLookup.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/MultiCompSelectMenu.h"
#include "UI/NewGameStart.h"
#include "UI/UiCursor.h"

namespace {

constexpr int32_t kMarkCount = MultiCompSelectMenu::kLastMark - MultiCompSelectMenu::kFirstMark + 1;

}  // namespace

void MultiPlayerGameTypeMenu::Activate()
{
    // Only the computer menu has the line-up this menu copies.
    if (const auto* previous = dynamic_cast<const MultiCompSelectMenu*>(GetPreviousMenu())) {
        for (int32_t index = 0; index < kMarkCount; ++index) {
            // A mark missing from the previous menu comes back null and is then hidden here, like
            // one that was invisible there.
            const NGuiWindow* mark = FindControl(previous, MultiCompSelectMenu::kFirstMark + index);
            MenuControls::PlaceOn(this, kFirstMark + index, mark);
            MenuControls::Show(this, kFirstMark + index, mark && mark->IsVisible());
        }
        MenuControls::PlaceOn(this, kNextMarker, FindControl(previous, MultiCompSelectMenu::kNextMarker));
    }
    m_choice.Reset(this);
    const GameInstance& setup = Services().setup;
    // The marker shows only while the line-up holds a player who is not human: 2 humans among 3
    // players show it, 3 among 3 hide it.
    MenuControls::Show(this, kNextMarker, setup.CountHumanPlayers() != setup.CountPlayers());
}

void MultiPlayerGameTypeMenu::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    m_choice.Highlight();
}

void MultiPlayerGameTypeMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0 || m_choice.OnClick(this, id))
        return;
    MenuManager& menus = MenuManager::GetInstance();
    GameInstance& setup = Services().setup;
    switch (id) {
    case kBack:
        m_choice.Release();
        GameTypeChoice::ClearComputerSeats(setup);
        // The computer seats are cleared first, but they do not affect the human count. When
        // people fill all seats, going back starts the set-up over; otherwise the humans stay and
        // only the computer line-up is chosen again.
        if (setup.CountHumanPlayers() == kSeats) {
            setup.Reset();
            menus.GoToMenu(MenuIds::kMultiHumanSelectMenu);
        } else {
            menus.GoToMenu(MenuIds::kMultiCompSelectMenu);
        }
        break;
    case kMainMenu:
        m_choice.Release();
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

void MultiPlayerGameTypeMenu::Start()
{
    GameInstance& setup = Services().setup;
    Services().cursor.ShowCursor(false);
    // The set-up must be complete before Begin, which can ask for the game at once.
    m_choice.Apply(setup);
    m_choice.Release();
    setup.SetGameMode(GameInstance::modeHotSeat);
    NewGameStart::SettleVariant(setup);
    static_cast<void>(NewGameStart::Begin(*this));
}
