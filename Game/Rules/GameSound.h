#pragma once

#include "World/FrameSoundPlayer.h"

// The game's one sound service: the frame sounds of the world and what the
// rules ask besides.
class GameSound : public FrameSoundPlayer {
public:
    virtual void StopAllChannels() = 0;

protected:
    ~GameSound() = default;
};
