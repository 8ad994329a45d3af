#pragma once

#include <cstdint>

class NGuiWindow;

// Finds a control by id inside one window's own subtree: its children first,
// then their children, level by level. Ids repeat across the menus and
// dialogs (the same page buttons on many screens), so a lookup never starts
// from the desktop. A missing id logs "ERROR: Control <id> is missing from
// <template section>." and answers null; the caller skips that step.
NGuiWindow* FindControl(const NGuiWindow* window, int32_t id);

// The control as its expected type; null also for a control of another
// type, which only a template mistake gives.
template <class T>
T* FindControlAs(const NGuiWindow* window, int32_t id)
{
    return dynamic_cast<T*>(FindControl(window, id));
}
