#pragma once

#include "World/FrameSound.h"

class NSndSample;

// A frame sound that one sample of the sound interface plays: the resource
// handle that names it loads the sample on first use and keeps it.
class SampledFrameSound : public FrameSound {
public:
    // The sample, loaded on first use; null when it cannot be loaded. The
    // handle keeps it.
    virtual NSndSample* LoadSample() = 0;
};
