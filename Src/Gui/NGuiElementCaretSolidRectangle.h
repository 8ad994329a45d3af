#pragma once

#include "Gfx/NGfxElementSolidRectangle.h"

// The edit control's caret: a filled bar without border, one pixel wide and
// as tall as the view unless its size says otherwise.
class NGuiElementCaretSolidRectangle : public NGfxElementSolidRectangle {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiElementCaretSolidRectangle, NGfxElementSolidRectangle);

    NGuiElementCaretSolidRectangle() noexcept { SetBorder(false, 0xFFFFFF); }

    void Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject* window) override;
};
