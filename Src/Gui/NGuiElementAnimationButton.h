#pragma once

#include "Gfx/NGfxElementAnimation.h"

// An animation whose frame is the visual state of the window it is drawn for
// (frame 0 when the animation has fewer frames). No template names it.
class NGuiElementAnimationButton : public NGfxElementAnimation {
public:
    NSYS_DECLARE_CLASS(NGuiElementAnimationButton, NGfxElementAnimation);

    void Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject* window) override;
};
