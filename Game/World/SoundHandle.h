#pragma once

#include "World/FrameSound.h"
#include "World/ResourceHandle.h"

class NSndSample;

// A sound (".wav") by name: the sample that the sound system made of it. It
// is the frame sound that animations name.
class SoundHandle : public ResourceHandle, public FrameSound {
public:
    NSYS_DECLARE_CLASS(SoundHandle, ResourceHandle);
    using ResourceHandle::ResourceHandle;

    // Loaded first when needed; null when it cannot be read.
    NSndSample* GetSample();

private:
    NSysObject* Read(int32_t& size) override;
};
