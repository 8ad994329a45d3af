#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Plat/PlatMixer.h"
#include "Plat/PlatNullAudioOutput.h"
#include "SamplePark/SampleWave.h"
#include "Snd/NSndChannel.h"
#include "Snd/NSndMilesInterface.h"
#include "Snd/NSndSample.h"
#include "Support/TempFolder.h"

// A sound interface on a pulled output: the test renders frames and serves
// the mixer's records itself, so nothing depends on timing.
class SoundFixture : public ::testing::Test {
protected:
    static constexpr int32_t kRate = 22050;

    // 22050 Hz stereo 16-bit with four channels unless asked otherwise.
    void Open(int32_t rate = kRate, bool stereo = true, int32_t channels = 4)
    {
        auto output = std::make_unique<PlatNullAudioOutput>();
        m_output = output.get();
        sound.SetOutput(std::move(output));
        ASSERT_TRUE(sound.Open(rate, 16, stereo, channels));
    }

    // Renders frames and serves what they ended; the 16-bit samples.
    std::vector<int16_t> Render(int32_t frames)
    {
        std::span<const uint8_t> bytes = m_output->Render(frames);
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), bytes.size());
        sound.GetMixer()->Service();
        return samples;
    }

    // Renders in small pieces until the channel is idle (at most `limit`
    // frames); the frames rendered.
    int32_t FramesUntilIdle(NSndChannel* channel, int32_t limit = 200000, int32_t piece = 16)
    {
        int32_t frames = 0;
        while (channel->IsBusy() && frames < limit) {
            Render(piece);
            frames += piece;
        }
        return frames;
    }

    // A file in the test's folder; its name as the engine takes it.
    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        folder.WriteFile(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return folder.HostPath(name);
    }

    // Counts a channel's ends.
    void CountEnds(NSndChannel* channel)
    {
        channel->SetEndCallback([this](NSndChannel*) { ++ends; });
    }

    static std::vector<uint8_t> ToneWav(int32_t ms = 100, int32_t rate = kRate)
    {
        return SampleWave::Pcm(SampleWave::Tone(440, ms, rate), 1, rate);
    }

    TempFolder folder;
    NSndMilesInterface sound;
    PlatNullAudioOutput* m_output = nullptr;
    std::atomic<int32_t> ends{0};
};
