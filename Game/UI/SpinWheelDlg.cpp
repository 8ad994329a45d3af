/*
 * Runs a wheel spin from opening to outcome. Open shows the dialog and starts the clock and the
 * animation; from then on Draw alone moves the spin along, revealing the caption late in the turn
 * and calling EndSpin when the time is up. EndSpin hides the dialog before it hands the outcome to
 * the rules, so the outcome must have been set by then.
 */
#include "UI/SpinWheelDlg.h"

#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Gfx/NGfxElementAnimation.h"
#include "Gui/NGuiManager.h"
#include "Rules/WheelOutcome.h"
#include "Rules/World.h"
#include "Sys/NSysStopwatch.h"
#include "UI/ControlLookup.h"
#include "UI/GameUiServices.h"
#include "UI/SpinChaosWheelDlg.h"
#include "UI/SpinFunWheelDlg.h"
#include "UI/UIManager.h"
#include "UI/UiSettings.h"
#include "UI/UiVolumes.h"

SpinWheelDlg* SpinWheelDlg::Open(SharedRandom::Wheel wheel)
{
    const int32_t id = wheel == SharedRandom::Wheel::fun ? DialogIds::kSpinFunWheelDlg : DialogIds::kSpinChaosWheelDlg;
    auto* spin = dynamic_cast<SpinWheelDlg*>(UIManager::GetInstance().ShowDialog(id));
    if (spin)
        spin->StartSpin();
    return spin;
}

void SpinWheelDlg::StartSpin()
{
    World* world = UIManager::GetInstance().GetWorld();
    m_startTime = world ? world->Services().stopwatch.Elapsed() : 0;
    m_spinning = true;
    m_applied = false;
    const NGuiWindow* control = FindControl(this, m_kind.wheelId);
    // Without an animation the spin still runs out on the clock, but no caption appears, since
    // Draw takes the frame from it.
    m_wheel.Reset(control ? dynamic_cast<NGfxElementAnimation*>(control->GetElement(0)) : nullptr);
    if (m_wheel) {
        m_wheel->SetFrame(0);
        m_wheel->Start(0);
    }
    ShowControl(m_kind.pointCaptionId, false);
    ShowControl(m_kind.timedCaptionId, false);
    const MenuServices& menus = Services().menus;
    menus.volumes.SetMasterVolume(menus.settings.GetAppliedEffectsVolume());
    if (m_kind.wheel == SharedRandom::Wheel::fun)
        NGuiManager::Get()->BringToTop(this);
}

void SpinWheelDlg::Draw(NGfxSurface* surface)
{
    World* world = UIManager::GetInstance().GetWorld();
    if (m_spinning && world) {
        const int32_t variant = world->Services().setup.GetVariant();
        const bool timed = variant == GameInstance::variantTimedTurns || variant == GameInstance::variantMultiTimed;
        const int32_t caption = timed ? m_kind.timedCaptionId : m_kind.pointCaptionId;
        if (m_wheel && m_wheel->GetFrame() > kCaptionFrame && !ControlShown(caption))
            ShowControl(caption, true);
        // The comparison is strict: with shownMs at 12000, the spin goes on at 12000 ms elapsed
        // and ends at the first draw past it.
        if (world->Services().stopwatch.Elapsed() - m_startTime > m_kind.shownMs)
            EndSpin();
    }
    UIBase::Draw(surface);
}

void SpinWheelDlg::EndSpin()
{
    // Cleared first, so a further draw cannot end the same spin again.
    m_spinning = false;
    UIManager& ui = UIManager::GetInstance();
    // Only the current dialog is drawn, so this is the current one unless
    // something hid it directly.
    if (ui.GetCurrent() == this)
        ui.HideCurrent();
    else
        NGuiManager::Get()->ShowWindow(this, 0);
    if (m_applied)
        return;
    // Marked before the rules run, so ending again during them would not apply it twice.
    m_applied = true;
    if (World* world = ui.GetWorld())
        WheelOutcome(*world).EndSpin(m_kind.wheel, m_outcome);
}

void SpinFunWheelDlg::PreDraw(NGfxSurface* surface)
{
    // The front-most sibling is the last; moving costs a redraw of the list.
    if (GetNextSibling())
        NGuiManager::Get()->BringToTop(this);
    SpinWheelDlg::PreDraw(surface);
}
