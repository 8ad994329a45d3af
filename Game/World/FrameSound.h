#pragma once

// The sound that an animation frame names. The sound system behind
// FrameSoundPlayer knows what it is; the world only passes it on.
class FrameSound {
public:
    virtual ~FrameSound() = default;
};
