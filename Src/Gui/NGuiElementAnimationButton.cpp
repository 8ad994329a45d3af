/*
 * Sets the frame from the window's visual state just before the base class draws; no window, or a
 * state outside the animation, gives frame 0.
 */
#include "Gui/NGuiElementAnimationButton.h"

#include "Gui/NGuiWindow.h"

void NGuiElementAnimationButton::Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject* window)
{
    const auto* owner = dynamic_cast<const NGuiWindow*>(window);
    const int32_t state = owner ? owner->GetVisualState() : 0;
    const NGfxAnimation* animation = GetAnimation();
    const bool shown = animation && state >= 0 && state < animation->GetFrameCount();
    SetFrame(shown ? state : 0);
    NGfxElementAnimation::Draw(surface, x, y, window);
}
