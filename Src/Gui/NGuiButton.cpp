/*
 * Turns mouse, key and click messages into a button's visual state and into WM_COMMAND notices for
 * its owner. A press takes the mouse capture, moves under capture track whether the pointer is
 * inside, and a release inside the client area ends in Click, which flips a toggle and notifies.
 * The toggle state is kept apart from the visual state, which follows it.
 */
#include "Gui/NGuiButton.h"

#include "Gui/NGuiManager.h"
#include "Plat/PlatWindowMessage.h"
#include "Sys/NSysScriptValue.h"

namespace Msg = PlatWindowMessage;

namespace {

constexpr uintptr_t kScanEnter = 28;
constexpr uintptr_t kScanSpace = 57;

}  // namespace

bool NGuiButton::Import(const NSysScriptValue& table)
{
    if (!NGuiWindow::Import(table))
        return false;
    const NSysScriptValue* type = table.FindChild("ButtonType");
    if (type && type->GetType() == NSysScriptValue::kInteger) {
        SetButtonType(type->GetInteger());
        // Read after SetButtonType, which clears the toggle state; the other order would lose the
        // imported value.
        const NSysScriptValue* toggle = table.FindChild("ToggleState");
        if (type->GetInteger() == kToggle && toggle && toggle->GetType() == NSysScriptValue::kInteger)
            SetToggleState(toggle->GetInteger() != 0);
    }
    return true;
}

intptr_t NGuiButton::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message != NGuiMessage::kButtonClick)
        return NGuiWindow::WindowProc(message, wParam, lParam);
    // The click is played as a press and a release at the button's centre: left 100 and width 80
    // give x 140.
    const NGfxRect screen = GetScreenRect();
    const intptr_t centre = Msg::PackPoint(static_cast<int32_t>(screen.left + screen.Width() / 2),
                                           static_cast<int32_t>(screen.top + screen.Height() / 2));
    NGuiManager* manager = NGuiManager::Get();
    manager->SendMessage(this, Msg::kLeftButtonDown, 1, centre);
    manager->SendMessage(this, Msg::kLeftButtonUp, 1, centre);
    return 0;
}

void NGuiButton::SetButtonType(int32_t type)
{
    m_type = type;
    m_toggleState = false;
    SetVisualState(0);
    Invalidate();
}

void NGuiButton::SetToggleState(bool on)
{
    m_toggleState = on;
    SetVisualState(on ? 2 : 0);
    Invalidate();
}

intptr_t NGuiButton::Notify(uint32_t code)
{
    // The id fills the low 16 bits and the code the bits above: id 5 with code 1 gives 0x10005.
    const uintptr_t wParam = (static_cast<uint32_t>(GetId()) & 0xFFFFu) | (uintptr_t{code} << 16);
    return NGuiManager::Get()->SendMessage(GetOwner(), Msg::kCommand, wParam, reinterpret_cast<intptr_t>(this));
}

intptr_t NGuiButton::Click()
{
    // The new state is in place before the owner hears of the click, so its handler reads the new
    // GetToggleState.
    if (m_type == kPush) {
        SetVisualState(1);
        Invalidate();
    } else if (m_type == kToggle) {
        m_toggleState = !m_toggleState;
        SetVisualState(m_toggleState ? 2 : 1);
        Invalidate();
    }
    return Notify(NGuiNotify::kClicked);
}

void NGuiButton::OnMouseEnter(NGuiWindow*)
{
    if (!HandlesVisuals() || !IsUp())
        return;
    // A push button still held when the pointer comes back looks pressed again, not hovered.
    const bool pressed = m_type == kPush && NGuiManager::Get()->GetCapture() == this;
    SetVisualState(pressed ? 2 : 1);
    Invalidate();
}

void NGuiButton::OnMouseLeave(NGuiWindow*)
{
    // A toggle that is down keeps its look when the pointer leaves.
    if (!HandlesVisuals() || !IsUp())
        return;
    SetVisualState(0);
    Invalidate();
}

void NGuiButton::OnLButtonDown(uintptr_t, int32_t, int32_t)
{
    NGuiManager::Get()->SetCapture(this);
    if (HandlesVisuals()) {
        // A toggle that is down shows up while pressed: it is about to rise.
        SetVisualState(m_type == kToggle && m_toggleState ? 0 : 2);
        Invalidate();
    }
    m_pointerInside = true;
}

void NGuiButton::OnMouseMove(uintptr_t, int32_t x, int32_t y)
{
    NGuiManager* manager = NGuiManager::Get();
    if (manager->GetCapture() != this) {
        manager->SetHover(this);
        return;
    }
    // Under capture the moves from outside arrive here too, so enter and leave are worked out from
    // the change of m_pointerInside.
    const bool inside = GetClientSize().Contains(x, y);
    if (inside && !m_pointerInside) {
        m_pointerInside = true;
        OnMouseEnter(nullptr);
    } else if (!inside && m_pointerInside) {
        m_pointerInside = false;
        OnMouseLeave(nullptr);
    }
}

void NGuiButton::OnLButtonUp(uintptr_t, int32_t x, int32_t y)
{
    NGuiManager* manager = NGuiManager::Get();
    // Capture and focus are settled before Click, so the owner's handler runs after both. A
    // release outside gives no click.
    manager->ReleaseCapture();
    manager->SetFocus(this);
    if (GetClientSize().Contains(x, y))
        Click();
}

void NGuiButton::OnKeyUp(uintptr_t key, int32_t, int32_t)
{
    if (key == kScanEnter || key == kScanSpace)
        Click();
}

void NGuiButton::OnLButtonDblClk(uintptr_t, int32_t, int32_t)
{
    // The style gates the double-click and focus notices; kClicked goes out without it.
    if (GetStyle() & NGuiStyle::kButtonNotify)
        Notify(NGuiNotify::kDoubleClicked);
}

void NGuiButton::OnSetFocus(NGuiWindow*)
{
    if (GetStyle() & NGuiStyle::kButtonNotify)
        Notify(NGuiNotify::kSetFocus);
}

void NGuiButton::OnKillFocus(NGuiWindow*)
{
    if (GetStyle() & NGuiStyle::kButtonNotify)
        Notify(NGuiNotify::kKillFocus);
}
