#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Rules/GameSound.h"

// Silent sound: no channel is free; stops counts StopAllChannels, samples
// and transientStops keep the samples played and the sounds stopped;
// transients the samples played once, playing those not finished.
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
    // Transient sounds play on channel 7 until Finish ends them.
    int32_t PlayTransient(int32_t sample) override
    {
        transients.push_back(sample);
        playing.insert(sample);
        return kChannel;
    }
    bool IsTransientPlaying(int32_t sample) override { return playing.count(sample) != 0; }
    void SetChannelVolume(int32_t channel, int32_t volume) override { volumes[channel] = volume; }
    void Finish(int32_t sample) { playing.erase(sample); }

    static constexpr int32_t kChannel = 7;

    int32_t stops = 0;
    std::vector<int32_t> samples;
    std::vector<RufkinObject*> transientStops;
    std::vector<int32_t> transients;
    std::set<int32_t> playing;
    std::map<int32_t, int32_t> volumes;
};
