/*
 * Reads a rectangle's colours and size from a template and paints it. Draw fills first and then
 * lays the border over the outermost pixels, so the border lies inside the given size. The
 * surface's drawing colour is shared state, which Draw saves and puts back.
 */
#include "Gfx/NGfxElementSolidRectangle.h"

#include "Gfx/NGfxSurface.h"

bool NGfxElementSolidRectangle::Import(const NSysScriptValue* parameters)
{
    if (!NGfxElement::Import(parameters))
        return false;
    uint32_t color = 0;
    bool found = false;
    if (!ReadColor(parameters, "FillColor", color, found) || !found)
        return false;
    SetFillColor(color);
    if (!ReadColor(parameters, "FillBorderColor", color, found))
        return false;
    // Without a border colour the border stays as it was, which for a new element is on and white.
    if (found)
        SetBorder(true, color);
    int32_t width = 0;
    int32_t height = 0;
    if (!ReadPair(parameters, "Size", width, height, found))
        return false;
    if (found)
        SetSize(width, height);
    return true;
}

void NGfxElementSolidRectangle::Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject*)
{
    if (!surface || m_width <= 0 || m_height <= 0)
        return;
    // Right and bottom are exclusive: y 20 and height 10 give bottom 30, so the lower border line
    // is at 29.
    const int32_t right = static_cast<int32_t>(int64_t{x} + m_width);
    const int32_t bottom = static_cast<int32_t>(int64_t{y} + m_height);
    const uint32_t saved = surface->GetNativeColor();
    if (m_fill) {
        surface->SetColor(surface->ToNative(m_fillColor));
        surface->FillRect(x, y, right, bottom);
    }
    if (m_border) {
        surface->SetColor(surface->ToNative(m_borderColor));
        surface->HLine(x, right, y);
        surface->HLine(x, right, bottom - 1);
        surface->VLine(x, y, bottom);
        surface->VLine(right - 1, y, bottom);
    }
    surface->SetColor(saved);
}
