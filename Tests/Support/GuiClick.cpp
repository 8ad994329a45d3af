/*
 * Queues one click as three messages at the same packed point.
 */
#include "Support/GuiClick.h"

#include "Gui/NGuiManager.h"
#include "Plat/PlatWindowMessage.h"

bool PostClick(NGuiManager& manager, int32_t x, int32_t y)
{
    const intptr_t point = PlatWindowMessage::PackPoint(x, y);
    const bool moved = manager.PostMessage(nullptr, PlatWindowMessage::kMouseMove, 0, point);
    const bool pressed = manager.PostMessage(nullptr, PlatWindowMessage::kLeftButtonDown, 1, point);
    // The release is posted first in this expression, so an earlier refusal cannot skip it.
    return manager.PostMessage(nullptr, PlatWindowMessage::kLeftButtonUp, 0, point) && moved && pressed;
}
