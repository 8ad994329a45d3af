#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "Gui/NGuiDialog.h"

struct GameUiServices;

// The base of the bottom bar, the chat area and every in-game dialog. Every
// control notification reaches OnControl (a click first plays the interface
// click); the close button that any dialog template may hold ends the
// dialog and gives the bar its buttons back.
class UIBase : public NGuiDialog {
public:
    NSYS_DECLARE_CREATABLE_CLASS(UIBase, NGuiDialog);

    // The close button any dialog may carry.
    using enum DialogIds::UIBase::Control;
    // Rows of the wave table.
    static constexpr int32_t kClickWave = 2;
    static constexpr int32_t kFirstChaosVoiceWave = 226;
    static constexpr int32_t kFirstTrapVoiceWave = 246;
    static constexpr int32_t kFirstCluesVoiceWave = 250;
    static constexpr int32_t kFirstWhoIsVoiceWave = 256;
    static constexpr int32_t kVoicesPerCharacter = 5;

    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;
    // Every control notification but the close button's: the control id,
    // the notify code (0 a click) and 0.
    virtual void OnControl(int32_t /*id*/, int32_t /*code*/, int32_t) {}
    // Darkening under a dialog is left to the lighting pass, which already
    // knows the current dialog; nothing is added here.
    virtual void ShadeRect() {}

    // A later request may hide this dialog and take its place; while a
    // dialog that is not replaceable is current every request stays hidden.
    bool IsReplaceable() const noexcept { return m_replaceable; }

    explicit UIBase(bool replaceable = false) : m_replaceable(replaceable) {}

    // One of the character's chaos-wheel voices, chosen at random.
    void PlayVoice(int32_t character);
    void PlayTrapVoice(int32_t character);
    void PlaySuspectCluesVoice(int32_t suspect);
    void PlayWhoIsSuspectVoice(int32_t suspect);

    // Shows or hides a control of this dialog; a missing one is logged.
    void ShowControl(int32_t id, bool show) const;
    void EnableControl(int32_t id, bool enable) const;
    // The control, when it is there and visible.
    bool ControlShown(int32_t id) const;

protected:
    static const GameUiServices& Services();

private:
    bool m_replaceable;
};
