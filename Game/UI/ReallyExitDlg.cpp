/*
 * Carries out the decision to leave a running game. Setup chooses the text and stores the
 * destination; OnControl then either just closes the dialog or, on confirmation, notifies the
 * network side first, prepares the setup record for the menu or for quitting, and marks the
 * world's game as over last.
 */
#include "UI/ReallyExitDlg.h"

#include "AI/GameEvent.h"
#include "Base/GameInstance.h"
#include "Net/NetSession.h"
#include "Rules/World.h"
#include "UI/GameUiServices.h"
#include "UI/UIManager.h"
#include "UI/UiSound.h"

void ReallyExitDlg::Setup(bool toMenu)
{
    m_toMenu = toMenu;
    ShowControl(kMenuText, toMenu);
    ShowControl(kQuitText, !toMenu);
    Services().menus.sound.StopAll();
}

void ReallyExitDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    UIManager& ui = UIManager::GetInstance();
    World* world = ui.GetWorld();
    // Without a world there is nothing to end, so even a confirmation only closes the dialog.
    if (id != kConfirm || !world) {
        ui.HideCurrent();
        return;
    }
    GameInstance& setup = world->Services().setup;
    if (setup.GetGameMode() == GameInstance::modeNetwork) {
        NetSession* session = Services().session;
        // With no session this takes the guest branch: the event is still posted to the world, but
        // nothing is sent to a host.
        if (session && session->IsHost()) {
            world->PostEvent(GameEvent{GameEvent::typeHostLeft, -1}, false);
        } else {
            world->PostEvent(GameEvent{GameEvent::typeMpWindowOpen, 0}, false);
            // The escape menu opens only on this machine's turn, so the
            // current seat is this machine's own.
            if (session)
                session->SendToHost(GameEvent{GameEvent::typePlayerDropped, world->OwnSeat()});
        }
        // The slots are reset only after the departure has been announced.
        if (session)
            session->ResetSlots();
    }
    if (m_toMenu) {
        ui.HideCurrent();
        setup.Reset();
        setup.SetStartOrLoad(false);
    } else {
        static_cast<void>(setup.SetState(kQuitState));
    }
    world->SetGameOver();
}
