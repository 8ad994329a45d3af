#include "UI/SpinWindows.h"

#include <algorithm>

#include "Gui/NGuiManager.h"
#include "UI/SpinWheelDlg.h"

void SpinWindows::Add(SpinWheelDlg* spin, const UIBase* current)
{
    DestroyLeft(current);
    m_spins.push_back(spin);
}

void SpinWindows::DestroyLeft(const UIBase* current)
{
    NGuiManager* gui = NGuiManager::Get();
    // Destruction waits for the window manager's next pass, so a spin that
    // ends itself from its own Draw is still whole until it returns.
    std::erase_if(m_spins, [&](SpinWheelDlg* spin) {
        if (spin == current)
            return false;
        if (gui && gui->IsWindow(spin))
            gui->ScheduleDestroy(spin);
        return true;
    });
}
