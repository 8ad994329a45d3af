#include "UI/SinglePlayerGameTypeMenu.h"

#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "UI/ControlLookup.h"
#include "UI/LogGameSetup.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/NewGameStart.h"
#include "UI/PickComputerPlayerMenu.h"
#include "UI/UiCursor.h"

namespace {

enum Control : int32_t {
    kBack = 7402,
    kStart = 7403,
    kMainMenu = 7404,
    kFirstMark = 7406,
    kHard = 7423,
    kAverage = 7424,
    kEasy = 7425,
    kTimingFrame = 7426,
    kUntimed = 7427,
    kTimed = 7428,
    kComputersNote = 7429,
};

constexpr int32_t kMainMenuId = 7000;

} // namespace

void SinglePlayerGameTypeMenu::Activate()
{
    MenuControls::ShowRange(this, kTimingFrame, kTimed, true);
    if (RufkinMenu* computers = MenuManager::GetInstance().GetMenu(PickComputerPlayerMenu::kId)) {
        for (int32_t mark = PickComputerPlayerMenu::kFirstMark; mark <= PickComputerPlayerMenu::kLastMark; ++mark)
            MenuControls::Show(this, kFirstMark + mark - PickComputerPlayerMenu::kFirstMark,
                               MenuControls::IsShown(computers, mark));
    }
    const GameInstance& setup = Services().setup;
    MenuControls::Show(this, kComputersNote, setup.CountHumanPlayers() != setup.CountPlayers());
    m_timing.Choose(FindControl(this, kUntimed));
    m_difficulty.Choose(FindControl(this, kAverage));
    if (setup.CountPlayers() == 1)
        MenuControls::ShowRange(this, kTimingFrame, kTimed, false);
}

void SinglePlayerGameTypeMenu::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    m_difficulty.Highlight();
    m_timing.Highlight();
}

void SinglePlayerGameTypeMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    GameInstance& setup = Services().setup;
    switch (id) {
    case kHard:
    case kAverage:
    case kEasy:
        m_difficulty.Choose(FindControl(this, id));
        MenuControls::Show(this, kStart, m_timing.Get() != nullptr);
        break;
    case kUntimed:
    case kTimed:
        m_timing.Choose(FindControl(this, id));
        MenuControls::Show(this, kStart, m_difficulty.Get() != nullptr);
        break;
    case kBack:
        // Every seat, the last one too: a computer left behind would still
        // play, and the next line-up mark would land a row too low.
        for (int32_t seat = 0; seat < kSeats; ++seat) {
            const int32_t kind = setup.GetPlayerKind(seat);
            if (kind != GameInstance::kindHuman && kind != GameInstance::kindNone)
                setup.SetPlayerKind(seat, GameInstance::kindNone);
        }
        if (RufkinMenu* computers = menus.GetMenu(PickComputerPlayerMenu::kId))
            computers->Activate();
        menus.GoBack(this);
        break;
    case kMainMenu:
        setup.Reset();
        menus.GoToMenu(kMainMenuId);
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
    const NGuiWindow* timing = m_timing.Get();
    if (!timing || timing->GetId() != kUntimed)
        setup.SetVariant(GameInstance::variantTimedTurns);
    const int32_t difficulty = m_difficulty.Get() ? m_difficulty.Get()->GetId() : 0;
    static_cast<void>(setup.SetDifficulty(difficulty == kHard      ? GameInstance::difficultyHard
                                          : difficulty == kAverage ? GameInstance::difficultyAverage
                                                                   : GameInstance::difficultyEasy));
    setup.SetGameMode(GameInstance::modeSinglePlayer);
    NewGameStart::SettleVariant(setup);
    LogGameSetup(setup);
    static_cast<void>(NewGameStart::Begin(*this));
}
