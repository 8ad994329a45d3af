/*
 * Lets the current player mark seats for a chaos spin at one snack each, working on a copy of the
 * snack count until the marks are confirmed. Setup takes the copy and resets the marks whenever
 * the window is shown, Toggle moves snacks between the copy and the marks, and Confirm turns the
 * marks into spins and writes the count back. The selection is kept only in the visibility of the
 * mark controls, which Toggle and Confirm read.
 */
#include "UI/WheelOChaos.h"

#include "AI/GameEvent.h"
#include "AI/TurnState.h"
#include "AI/WorldPlayer.h"
#include "Gui/NGuiManager.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "UI/ControlLookup.h"
#include "UI/OwnTurn.h"
#include "UI/UIManager.h"

namespace {

constexpr int32_t kClick = 0;

WorldPlayer* PlayerAt(World& world, int32_t seat)
{
    return static_cast<WorldPlayer*>(world.PlayerAt(seat));
}

}  // namespace

void WheelOChaos::Setup()
{
    NGuiManager::Get()->BringToTop(this);
    World* world = UIManager::GetInstance().GetWorld();
    const WorldPlayer* current = world ? world->CurrentPlayer() : nullptr;
    m_snacksLeft = current ? current->Snacks() : 0;
    const int32_t currentSeat = world ? world->CurrentPlayerIndex() : kSeats;
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        ShowControl(kFirstMark + seat, false);
        EnableControl(kFirstPlayerButton + seat, true);
        const WorldPlayer* player = world ? PlayerAt(*world, seat) : nullptr;
        if (seat == currentSeat || !player) {
            EnableControl(kFirstPlayerButton + seat, false);
        } else if (player->IsChaosSpinPending()) {
            // A seat whose spin is already pending shows its mark with the button disabled; that
            // pairing is how Confirm tells an old mark from a new one.
            EnableControl(kFirstPlayerButton + seat, false);
            ShowControl(kFirstMark + seat, true);
        }
    }
}

void WheelOChaos::OnShowWindow(int32_t show, int32_t)
{
    if (show != 0)
        Setup();
}

void WheelOChaos::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != kClick)
        return;
    UIManager& ui = UIManager::GetInstance();
    if (id >= kFirstPlayerButton && id < kFirstPlayerButton + kSeats) {
        Toggle(id - kFirstPlayerButton);
    } else if (id == kConfirm) {
        if (World* world = ui.GetWorld())
            Confirm(*world);
        ui.HideCurrent();
    } else if (id == kClose) {
        ui.HideCurrent();
    }
}

void WheelOChaos::Toggle(int32_t seat)
{
    const int32_t mark = kFirstMark + seat;
    if (ControlShown(mark)) {
        ShowControl(mark, false);
        ++m_snacksLeft;
    } else if (m_snacksLeft > 0) {
        // With no snack left, a press on an unmarked seat changes nothing.
        ShowControl(mark, true);
        --m_snacksLeft;
        PlayVoice(seat);
    }
}

void WheelOChaos::Confirm(World& world)
{
    const bool post = IsOwnNetworkTurn(world);
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        const NGuiWindow* button = FindControl(this, kFirstPlayerButton + seat);
        WorldPlayer* player = PlayerAt(world, seat);
        // The enabled test skips seats that Setup marked as pending, which were not paid for in
        // this showing.
        if (!player || !button || !button->IsEnabled() || !ControlShown(kFirstMark + seat))
            continue;
        player->FinishChaosSpin();
        if (post) {
            NSysLog("Sending assign chaos spin packet for player %d\n", seat);
            world.PostEvent({GameEvent::typeAssignChaosSpin, seat, GameEvent::kUnused}, false);
        }
    }
    WorldPlayer* current = world.CurrentPlayer();
    const TurnEngine* engine = world.Engine();
    if (current && (!engine || engine->State() != TurnState::stateBudgetSpent)) {
        if (WorldDog* dog = world.CurrentDog())
            dog->SetFollowTarget(current->Object());
    }
    if (!current)
        return;
    // AddSnacks takes a difference: with 3 snacks and two new marks m_snacksLeft is 1, so 1 - 3 =
    // -2 is added. The event below carries the resulting count, so it must follow this call.
    current->AddSnacks(m_snacksLeft - current->Snacks());
    if (post)
        world.PostEvent({GameEvent::typeSetSnacks, current->Snacks(), world.CurrentPlayerIndex()}, false);
}
