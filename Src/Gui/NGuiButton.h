#pragma once

#include "Gui/NGuiWindow.h"

// A push or toggle button: shows normal, hover, pressed and disabled through
// the window's state elements, holds the mouse while pressed and tells its
// owner of a click with WM_COMMAND.
class NGuiButton : public NGuiWindow {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiButton, NGuiWindow);

    enum Type : int32_t { kPush = 0, kToggle = 1 };

    // "ButtonType", and "ToggleState" for a toggle button.
    bool Import(const NSysScriptValue& table) override;
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnMouseLeave(NGuiWindow* newHover) override;
    void OnMouseEnter(NGuiWindow* oldHover) override;
    void OnKillFocus(NGuiWindow* newFocus) override;
    void OnSetFocus(NGuiWindow* oldFocus) override;
    void OnKeyUp(uintptr_t key, int32_t low, int32_t high) override;
    void OnLButtonDblClk(uintptr_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uintptr_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uintptr_t keys, int32_t x, int32_t y) override;
    void OnMouseMove(uintptr_t keys, int32_t x, int32_t y) override;

    void SetButtonType(int32_t type);
    int32_t GetButtonType() const noexcept { return m_type; }
    bool GetToggleState() const noexcept { return m_toggleState; }
    void SetToggleState(bool on);
    // The owner's answer to WM_COMMAND.
    intptr_t Click();

private:
    bool HandlesVisuals() const noexcept { return m_type == kPush || m_type == kToggle; }
    bool IsUp() const noexcept { return m_type == kPush || (m_type == kToggle && !m_toggleState); }
    intptr_t Notify(uint32_t code);

    int32_t m_type = kPush;
    bool m_toggleState = false;
    bool m_pointerInside = false;
};
