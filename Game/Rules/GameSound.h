#pragma once

#include <cstdint>

#include "World/FrameSoundPlayer.h"

class RufkinObject;

// The game's one sound service: the frame sounds of the world and what the
// rules ask besides.
class GameSound : public FrameSoundPlayer {
public:
    virtual void StopAllChannels() = 0;
    // One of the game's numbered samples.
    virtual void PlaySample(int32_t sample) = 0;
    // Stops the sound that an object is making.
    virtual void StopTransient(RufkinObject* source) = 0;

protected:
    ~GameSound() = default;
};
