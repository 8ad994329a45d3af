#pragma once

#include <cstdint>
#include <vector>

#include "Rules/GameSound.h"

// Silent sound: no channel is free; stops counts StopAllChannels, samples
// and transientStops keep the samples played and the sounds stopped.
class FakeGameSound : public GameSound {
public:
    bool IsEnabled() override { return false; }
    int32_t GetFreeChannel() override { return -1; }
    void SetListener(int32_t, int32_t) override {}
    int32_t GetPositionalVolume(int32_t volume, int32_t, int32_t) override { return volume; }
    bool Load(FrameSound*) override { return false; }
    void Play(int32_t, FrameSound*, int32_t) override {}
    void StopAllChannels() override { ++stops; }
    void PlaySample(int32_t sample) override { samples.push_back(sample); }
    void StopTransient(RufkinObject* source) override { transientStops.push_back(source); }

    int32_t stops = 0;
    std::vector<int32_t> samples;
    std::vector<RufkinObject*> transientStops;
};
