/*
 * Unpacks control notifications for the dialogs derived from it and gives them helpers for voices
 * and for their own controls. OnCommand handles the close button itself and passes the rest to
 * OnControl.
 */
#include "UI/UIBase.h"

#include "Gui/NGuiManager.h"
#include "Sys/NSysRand.h"
#include "UI/BottomBar.h"
#include "UI/ControlLookup.h"
#include "UI/GameUiServices.h"
#include "UI/UIManager.h"
#include "UI/UiSound.h"

intptr_t UIBase::OnCommand(uintptr_t wParam, intptr_t)
{
    // The low 16 bits hold the control id and the next 16 the code: 0x0001000A is control 10 with
    // code 1.
    const auto id = static_cast<int32_t>(wParam & 0xFFFF);
    const auto code = static_cast<int32_t>((wParam >> 16) & 0xFFFF);
    if (code == 0)
        Services().menus.sound.PlaySample(kClickWave);
    if (id == kCloseId) {
        UIManager& ui = UIManager::GetInstance();
        // This closes whichever dialog the manager holds as current.
        ui.HideCurrent();
        if (BottomBar* bar = ui.GetBar())
            bar->EnableButtons();
        return 1;
    }
    OnControl(id, code, 0);
    return 1;
}

void UIBase::PlayVoice(int32_t character)
{
    // Character 2 draws from rows 236 to 240; a character above 3 would reach the trap voices at
    // 246.
    Services().menus.sound.PlayStream(kFirstChaosVoiceWave + kVoicesPerCharacter * character +
                                      NSysRand() % kVoicesPerCharacter);
}

void UIBase::PlayTrapVoice(int32_t character)
{
    Services().menus.sound.PlayStream(kFirstTrapVoiceWave + character);
}

void UIBase::PlaySuspectCluesVoice(int32_t suspect)
{
    Services().menus.sound.PlayStream(kFirstCluesVoiceWave + suspect);
}

void UIBase::PlayWhoIsSuspectVoice(int32_t suspect)
{
    Services().menus.sound.PlayStream(kFirstWhoIsVoiceWave + suspect);
}

const GameUiServices& UIBase::Services()
{
    return UIManager::GetInstance().Services();
}

void UIBase::ShowControl(int32_t id, bool show) const
{
    // An id without a control changes nothing.
    if (NGuiWindow* control = FindControl(this, id))
        NGuiManager::Get()->ShowWindow(control, show ? 1 : 0);
}

void UIBase::EnableControl(int32_t id, bool enable) const
{
    if (NGuiWindow* control = FindControl(this, id))
        NGuiManager::Get()->EnableWindow(control, enable);
}

bool UIBase::ControlShown(int32_t id) const
{
    const NGuiWindow* control = FindControl(this, id);
    return control && control->IsVisible();
}
