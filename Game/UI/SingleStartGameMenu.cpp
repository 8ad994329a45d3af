#include "UI/SingleStartGameMenu.h"

#include "Base/GameInstance.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/NewGameStart.h"

namespace {

enum Control : int32_t {
    kBack = 7502,
    kMainMenu = 7503,
    kStart = 7504,
    kFirstMark = 7506,
    kLastMark = 7521,
    kFrame = 7524,
    kLastDifficulty = 7528,
    kEasy = 7526,
};

constexpr int32_t kGameTypeMenu = 7400;
constexpr int32_t kGameTypeFirstMark = 7406;
constexpr int32_t kMainMenuId = 7000;

}  // namespace

void SingleStartGameMenu::Activate()
{
    if (const RufkinMenu* gameType = MenuManager::GetInstance().GetMenu(kGameTypeMenu)) {
        for (int32_t mark = kFirstMark; mark <= kLastMark; ++mark)
            MenuControls::Show(this, mark, MenuControls::IsShown(gameType, mark - kFirstMark + kGameTypeFirstMark));
    }
    MenuControls::ShowRange(this, kEasy, kLastDifficulty, false);
    const int32_t difficulty = Services().setup.GetDifficulty();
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
        menus.GoToMenu(kMainMenuId);
    } else if (id == kStart) {
        setup.SetGameMode(GameInstance::modeSinglePlayer);
        NewGameStart::SettleVariant(setup);
        m_movieStarted = NewGameStart::Begin(*this);
    }
}
