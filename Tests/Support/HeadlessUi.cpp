#include "Support/HeadlessUi.h"

#include "AI/WorldPlayer.h"
#include "Base/DialogIds.h"
#include "Rules/TurnEngine.h"
#include "Rules/WheelOutcome.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "UI/TrapSusDlg.h"

namespace {

// The wheel question dialog's notice of an assigned chaos spin.
constexpr int32_t kChaosSpinNotice = 0;

}  // namespace

void HeadlessUi::PlayBungledMovie(int32_t suspect)
{
    FakeGameUi::PlayBungledMovie(suspect);
    WorldPlayer* player = world ? world->CurrentPlayer() : nullptr;
    TurnEngine* engine = world ? world->Engine() : nullptr;
    if (!player || !engine)
        return;
    // The accusation dialog: the bungled trap costs snacks and the trap.
    player->AddSnacks(-TrapSusDlg::ClueState(*player, suspect));
    player->DropAllTrapComponents(false);
    // The movie dialog once its movie has played: the pending-spin mark (the
    // accusation goal) is cleared, the game comes back and the trap is paid
    // for (the turn ends when that takes the last points).
    player->SetGoalState(WorldPlayer::kGoalNone);
    HideCurrentDialog();
    world->SetDialogOpen(false);
    RedrawBottomBar();
    engine->PayTrap();
}

void HeadlessUi::PlaySuccessMovies(int32_t suspect)
{
    FakeGameUi::PlaySuccessMovies(suspect);
    if (!world)
        return;
    winner = world->CurrentPlayerIndex();
    world->SetGameOver();
}

void HeadlessUi::ShowWheel(SharedRandom::Wheel wheel)
{
    FakeGameUi::ShowWheel(wheel);
    if (!world)
        return;
    // The dialog is made, and its segment drawn, on every machine of a
    // network game, so that their generators stay alike.
    const bool fun = wheel == SharedRandom::Wheel::fun;
    const int32_t segment = fun ? world->SpinFunWheel() : world->SpinChaosWheel();
    if (fun)
        NSysLog("Fun Wheel Result = %d\n", segment);
    else
        NSysLog("Chaos Wheel Result = %d\n", segment);
    // A dialog that may not be replaced keeps the new one hidden: that
    // spin never ends.
    if (dialogCurrent)
        return;
    m_spin = Spin{wheel, WheelOutcome::ForSegment(wheel, segment), spinFrames};
    dialogCurrent = true;
    dialogId = fun ? DialogIds::kSpinFunWheelDlg : DialogIds::kSpinChaosWheelDlg;
    // The world destroys the spin's window once no dialog is current.
    leftWindow = true;
    world->SetDialogOpen(true);
}

bool HeadlessUi::IsWheelSpinning() const
{
    return m_spin.has_value() || wheelSpinning;
}

void HeadlessUi::StartWheelSpin(SharedRandom::Wheel wheel)
{
    FakeGameUi::StartWheelSpin(wheel);
    // A fun spin costs the current player a snack; a chaos spin is free.
    WorldPlayer* player = world ? world->CurrentPlayer() : nullptr;
    if (wheel == SharedRandom::Wheel::fun && player)
        player->AddSnacks(-1);
    ShowWheel(wheel);
}

void HeadlessUi::ShowWheelQuestion(int32_t mode)
{
    FakeGameUi::ShowWheelQuestion(mode);
    // A network machine shows the question only in its own seat's turn.
    if (mode != kChaosSpinNotice || !world ||
        (world->IsNetworkGame() && world->OwnSeat() != world->CurrentPlayerIndex()))
        return;
    // Clicking the notice's button, and then "no" to spending a snack
    // instead, spins the chaos wheel.
    StartWheelSpin(SharedRandom::Wheel::chaos);
}

void HeadlessUi::DrawFrame()
{
    if (!m_spin || --m_spin->framesLeft > 0)
        return;
    const Spin spin = *m_spin;
    m_spin.reset();
    HideCurrentDialog();
    if (!world)
        return;
    world->SetDialogOpen(false);
    WheelOutcome(*world).EndSpin(spin.wheel, spin.outcome);
}

void HeadlessUi::ShowLostTurn()
{
    FakeGameUi::ShowLostTurn();
    // As the dialog does once its time is up.
    lostTurnShown = false;
    WorldPlayer* player = world ? world->CurrentPlayer() : nullptr;
    TurnEngine* engine = world ? world->Engine() : nullptr;
    if (!player || !engine)
        return;
    player->SetLostTurn(false);
    engine->SetState(TurnEngine::stateTurnEnd);
}

void HeadlessUi::ShowAskSuspect(int32_t seat, int32_t suspect)
{
    FakeGameUi::ShowAskSuspect(seat, suspect);
    if (WorldPlayer* player = world ? world->CurrentPlayer() : nullptr)
        player->StartTurnClock();
}
