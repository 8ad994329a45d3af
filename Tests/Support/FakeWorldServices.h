/*
 * Declares scoped replacements for the frame sounds and light sources that world code reaches
 * through WorldServices. A test creates one, runs the code, then reads the recorded calls, which
 * stay in order until the fake is destroyed.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "World/FrameSoundPlayer.h"
#include "World/LightSources.h"

class FrameSound;
class RufkinObject;

// A sound system for frame sounds, installed while it lives: it records the
// listener and every sound played; tests set what it answers.
class FakeFrameSounds : public FrameSoundPlayer {
public:
    // One Play call as it was given. The sound is not owned and may be gone by the time a test
    // looks.
    struct Played {
        int32_t channel;
        FrameSound* sound;
        int32_t volume;
    };

    FakeFrameSounds();
    ~FakeFrameSounds();
    // No copies: a copy's destructor would put the former sound system back while the first fake
    // still lives.
    FakeFrameSounds(const FakeFrameSounds&) = delete;
    FakeFrameSounds& operator=(const FakeFrameSounds&) = delete;

    bool IsEnabled() override { return enabled; }
    int32_t GetFreeChannel() override { return freeChannel; }
    void SetListener(int32_t x, int32_t y) override;
    // Answers positionalVolume.
    int32_t GetPositionalVolume(int32_t volume, int32_t x, int32_t y) override;
    bool Load(FrameSound*) override { return loads; }
    void Play(int32_t channel, FrameSound* sound, int32_t volume) override;

    bool enabled = true;
    int32_t freeChannel = 3;
    bool loads = true;
    // The answer whatever volume and place are asked for, so a test can tell this value from the
    // volume it passed in.
    int32_t positionalVolume = 55;

    // Tells a listener set at 0,0 from one never set.
    bool listenerSet = false;
    int32_t listenerX = 0;
    int32_t listenerY = 0;
    std::vector<Played> plays;

private:
    FrameSoundPlayer* m_previous;
};

// A light-source list, installed while it lives.
class FakeLightSources : public LightSources {
public:
    // One AddLight call, its fields in the order of the parameters so that the braces in AddLight
    // fill them correctly.
    struct Light {
        RufkinObject* object;
        uint8_t p302;
        uint8_t p303;
        uint8_t p301;
    };

    FakeLightSources();
    ~FakeLightSources();
    FakeLightSources(const FakeLightSources&) = delete;
    FakeLightSources& operator=(const FakeLightSources&) = delete;

    void AddLight(RufkinObject* object, uint8_t p302, uint8_t p303, uint8_t p301) override;

    std::vector<Light> lights;

private:
    LightSources* m_previous;
};
