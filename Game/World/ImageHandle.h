#pragma once

#include "World/ResourceHandle.h"

class NGfxImage;

// An image (".img", plain or "PACK") by name.
class ImageHandle : public ResourceHandle {
public:
    NSYS_DECLARE_CLASS(ImageHandle, ResourceHandle);
    using ResourceHandle::ResourceHandle;

    // Loaded first when needed; null when it cannot be read.
    NGfxImage* GetImage();

private:
    NSysObject* Read(int32_t& size) override;
};
