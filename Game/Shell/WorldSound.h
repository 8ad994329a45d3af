#pragma once

#include <cstdint>

#include "AI/GameSound.h"

class SoundManager;

// The world's sound over the sound manager and its interface: the rules'
// waves, voices and music, and the frame sounds of animations, which play
// their handle's sample on a free channel. The listener's place is kept
// here, and the manager reads it through pointers to this copy, so an area
// change that deletes the listening object leaves nothing dangling.
class WorldSound final : public GameSound {
public:
    explicit WorldSound(SoundManager& manager);
    ~WorldSound();
    WorldSound(const WorldSound&) = delete;
    WorldSound& operator=(const WorldSound&) = delete;

    bool IsEnabled() override;
    int32_t GetFreeChannel() override;
    void SetListener(int32_t x, int32_t y) override;
    int32_t GetPositionalVolume(int32_t volume, int32_t x, int32_t y) override;
    [[nodiscard]] bool Load(FrameSound* sound) override;
    void Play(int32_t channel, FrameSound* sound, int32_t volume) override;

    void StopAllChannels() override;
    void PlaySample(int32_t sample) override;
    // Stops the voice a suspect is speaking; other objects make none.
    void StopTransient(RufkinObject* source) override;
    void PlayCdTrack(int32_t track) override;
    void StopAll() override;
    void PlayTransient(int32_t wave, bool attenuate, int32_t x, int32_t y) override;
    bool IsTransientPlaying(int32_t wave) override;

private:
    SoundManager& m_manager;
    int32_t m_listenerX = 0;
    int32_t m_listenerY = 0;
};
