#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "AI/GameSound.h"

// Silent sound: no channel is free; stops counts StopAllChannels, samples
// and transientStops keep the samples played and the sounds stopped,
// transients "wave attenuate x,y heard from x,y" the voices played, tracks
// the CD tracks. A transient plays while its wave is in playing.
class FakeGameSound : public GameSound {
public:
    bool IsEnabled() override { return false; }
    int32_t GetFreeChannel() override { return -1; }
    void SetListener(int32_t x, int32_t y) override { listener = std::to_string(x) + "," + std::to_string(y); }
    int32_t GetPositionalVolume(int32_t volume, int32_t, int32_t) override { return volume; }
    bool Load(FrameSound*) override { return false; }
    void Play(int32_t, FrameSound*, int32_t) override {}
    void StopAllChannels() override { ++stops; }
    void PlaySample(int32_t sample) override { samples.push_back(sample); }
    void StopTransient(RufkinObject* source) override { transientStops.push_back(source); }
    void PlayCdTrack(int32_t track) override { tracks.push_back(track); }
    void StopAll() override { ++managerStops; }
    void PlayTransient(int32_t wave, bool attenuate, int32_t x, int32_t y) override
    {
        transients.push_back(std::to_string(wave) + " " + std::to_string(attenuate) + " " + std::to_string(x) + "," +
                             std::to_string(y) + " heard from " + listener);
    }
    bool IsTransientPlaying(int32_t wave) override { return playing.count(wave) != 0; }

    int32_t stops = 0;
    std::vector<int32_t> samples;
    std::vector<RufkinObject*> transientStops;
    // The CD tracks played, and the sound manager's StopAll calls.
    std::vector<int32_t> tracks;
    int32_t managerStops = 0;
    std::string listener;
    std::vector<std::string> transients;
    std::set<int32_t> playing;
};
