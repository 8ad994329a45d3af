/*
 * Runs the in-game menu: each update decides whether saving is offered, and a button press hides
 * this dialog before it opens the next one or returns to the game. The World comes from the UI
 * manager and may be null, which hides the save button and ends resume early.
 */
#include "UI/EscapeDlg.h"

#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Rules/World.h"
#include "UI/BottomBar.h"
#include "UI/GameUiServices.h"
#include "UI/OptionsDlg.h"
#include "UI/ReallyExitDlg.h"
#include "UI/SaveGameDlg.h"
#include "UI/UIManager.h"
#include "UI/UiCursor.h"
#include "UI/UiSound.h"

void EscapeDlg::Update()
{
    UIBase::Update();
    const World* world = UIManager::GetInstance().GetWorld();
    const bool network = world && world->Services().setup.GetGameMode() == GameInstance::modeNetwork;
    ShowControl(kSave, world && !network && !world->ChaseRunning());
    Invalidate();
}

void EscapeDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    UIManager& ui = UIManager::GetInstance();
    switch (id) {
    case kQuit:
    case kToMenu: {
        Services().menus.sound.StopAll();
        ui.HideCurrent();
        // One dialog serves both buttons; the flag is true for the main menu and false for
        // quitting.
        if (auto* exit = dynamic_cast<ReallyExitDlg*>(ui.ShowDialog(DialogIds::kReallyExitDlg)))
            exit->Setup(id == kToMenu);
        break;
    }
    case kResume: {
        ui.HideCurrent();
        if (BottomBar* bar = ui.GetBar())
            bar->EnableControl(BottomBar::kMenuButton, true);
        const World* world = ui.GetWorld();
        if (!world)
            break;
        const GameInstance& setup = world->Services().setup;
        const int32_t seat = world->CurrentPlayerIndex();
        // In a network game the turn is the player's own only if the current seat is this
        // machine's; otherwise a human in the current seat is enough. If seat 1 is human and seat
        // 2 a computer, resuming during seat 2's turn hides the cursor.
        const bool ownTurn = setup.GetGameMode() == GameInstance::modeNetwork
                                 ? seat == world->OwnSeat()
                                 : setup.GetPlayerKind(seat) == GameInstance::kindHuman;
        if (!ownTurn)
            Services().menus.cursor.ShowCursor(false);
        break;
    }
    case kRules:
        ui.HideCurrent();
        static_cast<void>(ui.ShowDialog(DialogIds::kRulesSelectionDlg));
        break;
    case kOptions:
        ui.HideCurrent();
        if (auto* options = dynamic_cast<OptionsDlg*>(ui.ShowDialog(DialogIds::kOptionsDlg)))
            options->Setup();
        break;
    case kSave:
        ui.HideCurrent();
        if (auto* save = dynamic_cast<SaveGameDlg*>(ui.ShowDialog(DialogIds::kSaveGameDlg)))
            save->Setup();
        break;
    default:
        break;
    }
}
