/*
 * Resizes a window whose client area has an empty side, working from the client size wanted to the
 * outer size.
 */
#include "Gui/NGuiFitClient.h"

#include "Gui/NGuiManager.h"
#include "Gui/NGuiWindow.h"

void NGuiFitClient(NGuiWindow& window, int32_t width, int32_t height)
{
    const NGfxRect client = window.GetClientSize();
    if (client.Width() != 0 && client.Height() != 0)
        return;
    NGfxRect rect{0, 0, client.Width() == 0 ? width : static_cast<int32_t>(client.Width()),
                  client.Height() == 0 ? height : static_cast<int32_t>(client.Height())};
    // SetWindowPos takes the outer size, so the frame is added first; kNoMove makes the 0, 0
    // position irrelevant.
    window.CalcWindowRect(rect, 0);
    NGuiManager::Get()->SetWindowPos(&window, NGuiInsertAfter::Top(), 0, 0, static_cast<int32_t>(rect.Width()),
                                     static_cast<int32_t>(rect.Height()), NGuiSwp::kNoMove | NGuiSwp::kNoZOrder);
}
