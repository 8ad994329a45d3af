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
    // The sound manager's music: a CD track, and every sound it plays stopped.
    virtual void PlayCdTrack(int32_t track) = 0;
    virtual void StopAll() = 0;
    // A voice line played once at a world point, heard from the listener.
    virtual void PlayTransient(int32_t wave, bool attenuate, int32_t x, int32_t y) = 0;
    virtual bool IsTransientPlaying(int32_t wave) = 0;

protected:
    ~GameSound() = default;
};
