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
    // Plays sample once on a free channel; the channel, -1 when none.
    virtual int32_t PlayTransient(int32_t sample) = 0;
    virtual bool IsTransientPlaying(int32_t sample) = 0;
    virtual void SetChannelVolume(int32_t channel, int32_t volume) = 0;

protected:
    ~GameSound() = default;
};
