/*
 * Lends the base rectangle the view's size for one draw, then puts the element's own size back;
 * the position passed in is ignored.
 */
#include "Gui/NGuiElementSolidRectangle.h"

void NGuiElementSolidRectangle::Draw(NGfxSurface* surface, int32_t, int32_t, NSysObject* window)
{
    if (!surface)
        return;
    const NGfxRect view = surface->GetViewRect();
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    SetSize(static_cast<int32_t>(view.Width()), static_cast<int32_t>(view.Height()));
    NGfxElementSolidRectangle::Draw(surface, view.left, view.top, window);
    SetSize(width, height);
}
