#pragma once

#include "Gfx/NGfxElementSolidRectangle.h"

// A window's default background and border: it covers the whole area the
// window is being painted in (the surface's view), whatever its own size.
class NGuiElementSolidRectangle : public NGfxElementSolidRectangle {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiElementSolidRectangle, NGfxElementSolidRectangle);

    void Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject* window) override;
};
