#pragma once

#include <cstdint>

class FrameSound;

// The sound services that frame sounds need.
class FrameSoundPlayer {
public:
    virtual bool IsEnabled() = 0;
    // A free channel, or -1.
    virtual int32_t GetFreeChannel() = 0;
    // Places the listener of positional sound.
    virtual void SetListener(int32_t x, int32_t y) = 0;
    // The volume of a sound of the given full volume heard from (x, y).
    virtual int32_t GetPositionalVolume(int32_t volume, int32_t x, int32_t y) = 0;
    // Loads the sound's sample; false when it cannot be loaded.
    [[nodiscard]] virtual bool Load(FrameSound* sound) = 0;
    virtual void Play(int32_t channel, FrameSound* sound, int32_t volume) = 0;

protected:
    ~FrameSoundPlayer() = default;
};
