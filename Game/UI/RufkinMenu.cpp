#include "UI/RufkinMenu.h"

#include "Base/Singleton.h"
#include "Gui/NGuiManager.h"
#include "Sys/NSysRand.h"
#include "UI/ControlLookup.h"
#include "UI/MenuManager.h"
#include "UI/MenuServices.h"
#include "UI/UiSound.h"

intptr_t RufkinMenu::OnCommand(uintptr_t wParam, intptr_t)
{
    const auto id = static_cast<int32_t>(wParam & 0xFFFF);
    const auto code = static_cast<int32_t>((wParam >> 16) & 0xFFFF);
    // Windows torn down after the menu manager (an edit losing the focus as
    // its menu goes) notify no one: there are no services left to act with.
    if (!Singleton<MenuManager>::Exists())
        return 1;
    // Code 0 is a button's click; focus changes, edits and Enter stay silent.
    if (code == 0)
        Services().sound.PlaySample(kClickWave);
    OnControl(id, code, 0);
    return 1;
}

void RufkinMenu::PlayVoice(int32_t character)
{
    Services().sound.PlayStream(kFirstVoiceWave + kVoicesPerCharacter * character + NSysRand() % kVoicesPerCharacter);
}

const MenuServices& RufkinMenu::Services()
{
    return MenuManager::GetInstance().Services();
}

void RufkinMenu::ShowControl(int32_t id, bool show) const
{
    if (NGuiWindow* control = FindControl(this, id))
        NGuiManager::Get()->ShowWindow(control, show ? 1 : 0);
}
