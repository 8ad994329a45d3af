#pragma once

#include "Gfx/NGfxAnimationImageRef.h"
#include "Sys/NSysRef.h"
#include "World/ImageHandle.h"

// An isometric animation's image by name: the resource manager gives it the
// image's handle, and the image loads on first use.
class IsoImageRef : public NGfxAnimationImageRef {
public:
    // Holds handle in place of the one held before.
    void SetImageHandle(ImageHandle* handle) noexcept { m_handle.Reset(handle); }
    ImageHandle* GetImageHandle() const noexcept { return m_handle.Get(); }
    // The handle's image, loaded first when needed; null without a handle or
    // when it cannot be read.
    NGfxImage* GetLoadedImage() const { return m_handle ? m_handle->GetImage() : nullptr; }

private:
    NSysRef<ImageHandle> m_handle;
};
