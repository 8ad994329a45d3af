#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "Gui/NGuiManager.h"
#include "Gui/NGuiWindow.h"
#include "Plat/PlatWindowMessage.h"

// Posts one message and dispatches the queue, as the frame would.
inline void GuiPost(NGuiManager& manager, NGuiWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    EXPECT_TRUE(manager.PostMessage(window, message, wParam, lParam));
    manager.DispatchPosted();
}

// A mouse message (left button held) at a point of the window's client area.
inline void GuiMouse(NGuiManager& manager, NGuiWindow* window, uint32_t message, int32_t x, int32_t y)
{
    const NGfxRect client = window->GetClientScreenRect();
    GuiPost(manager, window, message, 1, PlatWindowMessage::PackPoint(client.left + x, client.top + y));
}
