/*
 * Lends the base rectangle a usable size for one draw, then restores the stored one so that a 0
 * side is worked out afresh next time.
 */
#include "Gui/NGuiElementCaretSolidRectangle.h"

void NGuiElementCaretSolidRectangle::Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject* window)
{
    if (!surface)
        return;
    const NGfxRect view = surface->GetViewRect();
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    SetSize(width == 0 ? 1 : width, height == 0 ? static_cast<int32_t>(view.Height()) : height);
    NGfxElementSolidRectangle::Draw(surface, view.left + x, view.top + y, window);
    SetSize(width, height);
}
