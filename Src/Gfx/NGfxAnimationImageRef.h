#pragma once

#include <cstdint>

#include "Gfx/NGfxImage.h"
#include "Sys/NSysRef.h"
#include "Sys/NSysString.h"

// An animation's image by name; the graphics factory resolves the name and
// sets the image, which the reference then holds.
class NGfxAnimationImageRef {
public:
    NGfxAnimationImageRef() = default;
    virtual ~NGfxAnimationImageRef() = default;
    NGfxAnimationImageRef(const NGfxAnimationImageRef&) = delete;
    NGfxAnimationImageRef& operator=(const NGfxAnimationImageRef&) = delete;

    // Holds image in place of the one held before.
    void SetImage(NGfxImage* image) noexcept { m_image.Reset(image); }
    NGfxImage* GetImage() const noexcept { return m_image.Get(); }

    NSysString name;
    int32_t index = -1;

private:
    NSysRef<NGfxImage> m_image;
};
