#pragma once

#include "Gfx/NGfxElementImageFrame.h"

// A nine-piece frame that fills the area its window is being painted in
// (the surface's view), whatever its own size.
class NGuiElementImageFrame : public NGfxElementImageFrame {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiElementImageFrame, NGfxElementImageFrame);

    void Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject* window) override;
};
