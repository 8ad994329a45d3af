/*
 * Passes a book's press and release on to the SuspectMenu that contains it. The menu is looked up
 * at each event by walking up the parents, so a book may sit at any depth; without such a parent
 * it reports nothing.
 */
#include "UI/BookButton.h"

#include "Gui/NGuiManager.h"
#include "UI/SuspectMenu.h"

namespace {

SuspectMenu* MenuOf(const NGuiWindow* window)
{
    for (NGuiWindow* parent = window->GetParent(); parent; parent = parent->GetParent()) {
        if (auto* menu = dynamic_cast<SuspectMenu*>(parent))
            return menu;
    }
    return nullptr;
}

}  // namespace

void BookButton::OnLButtonDown(uintptr_t keys, int32_t x, int32_t y)
{
    NGuiWindow::OnLButtonDown(keys, x, y);
    // Held: the release comes here even when the pointer has left the book.
    NGuiManager::Get()->SetCapture(this);
    if (SuspectMenu* menu = MenuOf(this))
        menu->BookPressed(GetId());
}

void BookButton::OnLButtonUp(uintptr_t keys, int32_t x, int32_t y)
{
    NGuiWindow::OnLButtonUp(keys, x, y);
    NGuiManager* gui = NGuiManager::Get();
    // Another window may have taken the capture since the press and must keep it.
    if (gui->GetCapture() == this)
        static_cast<void>(gui->ReleaseCapture());
    if (SuspectMenu* menu = MenuOf(this))
        menu->BookReleased(GetId());
}
