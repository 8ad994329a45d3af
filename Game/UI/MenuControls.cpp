/*
 * Looks controls up by id within a menu and changes them through the GUI manager. The versions
 * taking an id find the control and pass it to those taking a pointer, where the null check covers
 * a failed lookup.
 */
#include "UI/MenuControls.h"

#include "Gui/NGuiEdit.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiWindow.h"
#include "Plat/PlatWindowMessage.h"
#include "UI/ControlLookup.h"

namespace MenuControls {

void Show(const NGuiWindow* menu, int32_t id, bool show)
{
    Show(FindControl(menu, id), show);
}

void ShowRange(const NGuiWindow* menu, int32_t first, int32_t last, bool show)
{
    for (int32_t id = first; id <= last; ++id)
        Show(menu, id, show);
}

void Show(NGuiWindow* control, bool show)
{
    if (control)
        NGuiManager::Get()->ShowWindow(control, show ? 1 : 0);
}

bool IsShown(const NGuiWindow* menu, int32_t id)
{
    const NGuiWindow* control = FindControl(menu, id);
    // A missing control counts as not shown.
    return control && control->IsVisible();
}

void Enable(const NGuiWindow* menu, int32_t id, bool enable)
{
    Enable(FindControl(menu, id), enable);
}

void Enable(NGuiWindow* control, bool enable)
{
    if (control)
        NGuiManager::Get()->EnableWindow(control, enable);
}

void SetLook(NGuiWindow* control, int32_t look)
{
    if (!control)
        return;
    control->SetVisualState(look);
    control->Invalidate();
}

void PressAtEnd(NGuiWindow* edit)
{
    if (!edit)
        return;
    // Mouse messages carry screen points: the window turns them into its own.
    const NGfxRect screen = edit->GetScreenRect();
    // Right and bottom lie just outside the rectangle, so the last point inside is one less: a box
    // from 100 to 200 is pressed at 199.
    const intptr_t corner = PlatWindowMessage::PackPoint(int32_t(screen.right) - 1, int32_t(screen.bottom) - 1);
    NGuiManager::Get()->SendMessage(edit, PlatWindowMessage::kLeftButtonDown, 1, corner);
}

NSysString EditText(const NGuiWindow* edit)
{
    NSysString text;
    // The cast gives null for a null window as well as for another kind of control, so both return
    // the empty text.
    if (const auto* box = dynamic_cast<const NGuiEdit*>(edit))
        box->GetText(text);
    return text;
}

void PlaceOn(const NGuiWindow* menu, int32_t id, const NGuiWindow* other)
{
    NGuiWindow* control = FindControl(menu, id);
    if (!control || !other)
        return;
    // The two windows may have different parents, so the rectangle goes through screen coordinates
    // into those of the control's own parent. A control without a parent takes the screen
    // rectangle as it is.
    NGfxRect rect = other->GetScreenRect();
    if (const NGuiWindow* parent = control->GetParent())
        parent->ScreenToClient(rect);
    NGuiManager::Get()->SetWindowPos(control, NGuiInsertAfter::Top(), rect.left, rect.top,
                                     static_cast<int32_t>(rect.Width()), static_cast<int32_t>(rect.Height()),
                                     NGuiSwp::kNoZOrder);
}

void MoveTo(NGuiWindow* control, int32_t x, int32_t y)
{
    if (control)
        NGuiManager::Get()->SetWindowPos(control, NGuiInsertAfter::Top(), x, y, 0, 0,
                                         NGuiSwp::kNoSize | NGuiSwp::kNoZOrder);
}

}  // namespace MenuControls
