#pragma once

#include "World/FrameSound.h"
#include "World/ResourceHandle.h"

// A sound (".wav") by name: the sample that the sound system made of it.
class SoundHandle : public ResourceHandle, public FrameSound {
public:
    NSYS_DECLARE_CLASS(SoundHandle, ResourceHandle);
    using ResourceHandle::ResourceHandle;

    // Loaded first when needed; null when it cannot be read.
    NSysObject* GetSample() { return GetLoaded(); }

private:
    NSysObject* Read(int32_t& size) override;
};
