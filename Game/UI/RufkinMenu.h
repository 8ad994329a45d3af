#pragma once

#include <cstdint>

#include "Gui/NGuiDialog.h"

struct MenuServices;

// The base of every front-end menu: one full-screen dialog built from its
// "Menu.ini" section. Every control notification reaches OnControl (a click
// first plays the interface click), and Activate runs each time the menu
// becomes current, before it shows.
class RufkinMenu : public NGuiDialog {
public:
    NSYS_DECLARE_CREATABLE_CLASS(RufkinMenu, NGuiDialog);

    // Rows of the wave table.
    static constexpr int32_t kClickWave = 2;
    static constexpr int32_t kFirstVoiceWave = 206;
    static constexpr int32_t kVoicesPerCharacter = 5;

    // Answers 1: a menu handles every command itself.
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;
    // Every control notification: the control id, the notify code (0 a
    // click) and 0.
    virtual void OnControl(int32_t /*id*/, int32_t /*code*/, int32_t) {}
    virtual void Activate() {}
    // One of the character's pick voices, chosen by the presentation
    // generator.
    void PlayVoice(int32_t character);

    RufkinMenu* GetPreviousMenu() const noexcept { return m_previous; }
    void SetPreviousMenu(RufkinMenu* menu) noexcept { m_previous = menu; }

protected:
    // The manager's services; the manager has them before it builds a menu.
    static const MenuServices& Services();
    // Shows or hides a control of this menu; a missing one is logged.
    void ShowControl(int32_t id, bool show) const;

private:
    RufkinMenu* m_previous = nullptr;
};
