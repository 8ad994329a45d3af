/*
 * Hides the page without destroying it, so it can be shown again.
 */
#include "UI/SuspectBio.h"

#include "Gui/NGuiManager.h"

void SuspectBio::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code == 0 && id == kCloseButton)
        NGuiManager::Get()->ShowWindow(this, 0);
}
