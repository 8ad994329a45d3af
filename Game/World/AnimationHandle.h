#pragma once

#include "World/ResourceHandle.h"

class IsoAnimation;

// An isometric animation (".anm") by name.
class AnimationHandle : public ResourceHandle {
public:
    NSYS_DECLARE_CLASS(AnimationHandle, ResourceHandle);
    using ResourceHandle::ResourceHandle;

    // Loaded first when needed; null when it cannot be read.
    IsoAnimation* GetAnimation();
    // Unloads the images of the loaded animation; the animation itself stays,
    // since objects keep showing it, and its images load again when drawn.
    void UnloadImages();

private:
    NSysObject* Read(int32_t& size) override;
};
