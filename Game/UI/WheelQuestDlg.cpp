/*
 * Asks one question at a time about the wheels and acts on the answer. Setup picks the question
 * from the mode, and m_question, the id of the control on show, then decides what Yes and No mean
 * in Answer. A chaos notice can turn into the avoid question within the same showing, without
 * another Setup.
 */
#include "UI/WheelQuestDlg.h"

#include "AI/GameEvent.h"
#include "AI/WorldPlayer.h"
#include "Base/DialogIds.h"
#include "Gui/NGuiManager.h"
#include "Rules/World.h"
#include "UI/OwnTurn.h"
#include "UI/SpinWheelDlg.h"
#include "UI/UIManager.h"
#include "UI/WheelOChaos.h"

namespace {

constexpr int32_t kClick = 0;
// The chaos wheel's result event's snack answer: a snack instead of a spin.
constexpr int32_t kSnackSpent = 1;

WorldPlayer* CurrentPlayer()
{
    World* world = UIManager::GetInstance().GetWorld();
    return world ? world->CurrentPlayer() : nullptr;
}

}  // namespace

void WheelQuestDlg::Setup(int32_t mode)
{
    // The window is reused, so the last question is undone first. After a chaos notice, for
    // example, the spin button is still shown and Yes and No are still hidden.
    if (m_question != 0) {
        ShowControl(m_question, false);
        ShowControl(kSpinButton, false);
        ShowControl(kYes, true);
        ShowControl(kNo, true);
        m_question = 0;
    }
    switch (mode) {
    case modeGiveChaosSpin:
        m_question = kAssignQuestion;
        break;
    case modeFunForSnack:
        m_question = kFunQuestion;
        break;
    case modeChaosSpin:
        m_question = kChaosNotice;
        ShowControl(kSpinButton, true);
        ShowControl(kYes, false);
        ShowControl(kNo, false);
        break;
    default:
        // An unknown mode leaves m_question at 0: Yes then does nothing and No just closes the
        // dialog.
        return;
    }
    ShowControl(m_question, true);
}

void WheelQuestDlg::StartFunSpin()
{
    if (WorldPlayer* player = CurrentPlayer())
        player->AddSnacks(-1);
    static_cast<void>(SpinWheelDlg::Open(SharedRandom::Wheel::fun));
}

void WheelQuestDlg::StartChaosSpin()
{
    static_cast<void>(SpinWheelDlg::Open(SharedRandom::Wheel::chaos));
}

void WheelQuestDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    NGuiManager::Get()->SetFocus(this);
    // Buttons that report focus changes as well must not answer twice.
    if (code == kClick)
        Answer(id);
}

void WheelQuestDlg::Answer(int32_t id)
{
    UIManager& ui = UIManager::GetInstance();
    switch (id) {
    case kYes:
        if (m_question == kFunQuestion) {
            // Hidden before the next dialog opens, here and in the other branches, because
            // HideCurrent acts on whichever dialog is current and would otherwise close the new
            // one.
            ui.HideCurrent();
            StartFunSpin();
        } else if (m_question == kAssignQuestion) {
            ui.HideCurrent();
            // Shown, the assignment sets itself up.
            static_cast<void>(ui.ShowDialog(DialogIds::kWheelOChaos));
        } else if (m_question == kAvoidQuestion) {
            World* world = ui.GetWorld();
            // The event is posted only on the player's own network turn; the snack itself is taken
            // below in either case.
            if (world && IsOwnNetworkTurn(*world))
                world->PostEvent({GameEvent::typeChaosWheelResult, kSnackSpent, GameEvent::kUnused}, false);
            if (WorldPlayer* player = CurrentPlayer())
                player->AddSnacks(-1);
            ui.HideCurrent();
        }
        break;
    case kNo:
        ui.HideCurrent();
        if (m_question == kAvoidQuestion)
            StartChaosSpin();
        break;
    case kSpinButton:
        // A player with 2 snacks is offered the way out: Yes leaves 1 and no spin, No spins and
        // keeps both. With 0 snacks the wheel opens at once.
        if (WorldPlayer* player = CurrentPlayer(); player && player->Snacks() > 0) {
            ShowControl(kChaosNotice, false);
            ShowControl(kSpinButton, false);
            ShowControl(kYes, true);
            ShowControl(kNo, true);
            m_question = kAvoidQuestion;
            ShowControl(m_question, true);
        } else {
            ui.HideCurrent();
            StartChaosSpin();
        }
        break;
    default:
        break;
    }
}
