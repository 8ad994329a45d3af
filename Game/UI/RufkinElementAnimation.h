#pragma once

#include <cstdint>

#include "Gfx/NGfxElementAnimation.h"

// An animation element of the dialog templates that sounds its frames: an
// isometric animation's frame may name a sound, which plays at full volume
// on the first free channel when the element steps onto that frame.
class RufkinElementAnimation : public NGfxElementAnimation {
public:
    NSYS_DECLARE_CREATABLE_CLASS(RufkinElementAnimation, NGfxElementAnimation);

    // The element type name templates use.
    static constexpr const char* kTypeName = "RufkinAnimation";
    static constexpr int32_t kVolume = 127;

    int32_t Update(NSysObject* window) override;

private:
    void PlayFrameSound(int32_t frame) const;
};
