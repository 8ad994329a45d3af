/*
 * Plays one short tone from memory on channel 0 and checks what the mixer renders, how long it
 * sounds and how many ends it reports. SetUp opens the device, loads the tone and starts the count
 * of ends. Time passes for the mixer when a test calls Render or FramesUntilIdle, so positions and
 * lengths can be counted in frames. Loop settings made before PlayMemory hold for that play, while
 * the rate is taken anew from the sample.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "SoundFixture.h"

namespace {

// Memory sounds on the mixer, measured against the same sound played at
// full volume and centre pan.
class MilesChannelTest : public SoundFixture {
protected:
    void SetUp() override
    {
        Open();
        sample = sound.LoadSample(WriteFile("tone.wav", ToneWav()).c_str(), nullptr);
        ASSERT_NE(sample, nullptr);
        channel = sound.GetChannel(0);
        CountEnds(channel);
    }
    void TearDown() override { sound.ReleaseSample(sample); }

    // Starts the tone again from its beginning and returns its first 1000 frames, left and right
    // samples in turn. They last about 45 ms, well inside the 100 ms tone, so two results can be
    // compared sample by sample.
    std::vector<int16_t> Play(int32_t volume, int32_t pan)
    {
        channel->SetVolume(volume);
        channel->SetPan(pan);
        channel->PlayMemory(sample);
        return Render(1000);
    }

    NSndSample* sample = nullptr;
    NSndChannel* channel = nullptr;
};

TEST_F(MilesChannelTest, VolumeAndPanScaleEachSide)
{
    std::vector<int16_t> full = Play(127, 64);
    struct Row {
        int32_t volume, pan;
        double left, right;
    };
    // Pan 64 leaves both sides full, and moving away from it lowers the far side alone: at 32 the
    // right gets 32 / 64 = 0.5, at 96 the left gets (127 - 96) / (127 - 64) = 31 / 63.
    for (const Row& row : {Row{64, 64, 64.0 / 127, 64.0 / 127}, Row{127, 0, 1, 0}, Row{127, 127, 0, 1},
                           Row{127, 32, 1, 0.5}, Row{127, 96, 31.0 / 63, 1}, Row{0, 64, 0, 0}}) {
        std::vector<int16_t> got = Play(row.volume, row.pan);
        for (size_t i = 0; i < full.size(); i += 2) {
            ASSERT_NEAR(got[i], full[i] * row.left, 2.0) << row.volume << " " << row.pan << " at " << i;
            ASSERT_NEAR(got[i + 1], full[i + 1] * row.right, 2.0) << row.volume << " " << row.pan << " at " << i;
        }
    }
}

TEST_F(MilesChannelTest, MasterVolumeScalesChannels)
{
    std::vector<int16_t> full = Play(127, 64);
    sound.SetMasterVolume(32);
    std::vector<int16_t> got = Play(127, 64);
    for (size_t i = 0; i < full.size(); ++i)
        ASSERT_NEAR(got[i], full[i] * 32.0 / 127, 2.0) << i;
}

TEST_F(MilesChannelTest, RateAndLoopsSetTheLength)
{
    const int32_t frames = kRate / 10;  // the tone's 100 ms
    channel->PlayMemory(sample);
    EXPECT_EQ(channel->GetRate(), kRate);
    EXPECT_EQ(channel->GetLengthMs(), 100);
    EXPECT_NEAR(FramesUntilIdle(channel), frames, 16);

    channel->PlayMemory(sample);  // a play takes the sample's own rate
    channel->SetRate(kRate * 2);
    EXPECT_NEAR(FramesUntilIdle(channel), frames / 2, 16);

    channel->SetLoopCount(3);
    channel->PlayMemory(sample);
    EXPECT_EQ(channel->GetRate(), kRate);
    EXPECT_NEAR(FramesUntilIdle(channel), 3 * frames, 16);

    // Three passes through a block of frames 500-1500: 0-1500, 500-1500, 500-end.
    channel->SetLoopBlock(1000, 3000);
    channel->PlayMemory(sample);
    // The block is given in bytes, two to a frame, and the loop count of 3 still holds from the
    // play before.
    EXPECT_NEAR(FramesUntilIdle(channel), 1500 + 1000 + (frames - 500), 16);
    EXPECT_EQ(ends, 4);
}

TEST_F(MilesChannelTest, EndlessLoopPlaysUntilStopped)
{
    channel->SetLoopCount(0);
    channel->PlayMemory(sample);
    Render(kRate);
    EXPECT_TRUE(channel->IsBusy());
    EXPECT_EQ(ends, 0);
    channel->Stop();
    Render(16);
    EXPECT_EQ(ends, 1);
}

TEST_F(MilesChannelTest, EachSoundEndsOnceAndAStoppedOnesEndIsDroppedByANewPlay)
{
    channel->PlayMemory(sample);
    FramesUntilIdle(channel);
    // Another second of output, in which a second end would show up.
    Render(kRate);
    EXPECT_EQ(ends, 1);

    channel->PlayMemory(sample);
    channel->Stop();
    channel->PlayMemory(sample);  // before the service hands over the stop
    Render(16);
    EXPECT_EQ(ends, 1);
    FramesUntilIdle(channel);
    Render(kRate);
    EXPECT_EQ(ends, 2);
}

TEST_F(MilesChannelTest, PauseHoldsThePositionAndResumeGoesOn)
{
    channel->PlayMemory(sample);
    Render(441);
    channel->Pause();
    EXPECT_TRUE(channel->IsPaused());
    int32_t held = channel->GetPosition();
    EXPECT_EQ(held, 441 * 2);
    EXPECT_EQ(channel->GetGranularity(), 2);
    EXPECT_EQ(channel->GetPositionMs(), 20);
    Render(1000);
    EXPECT_EQ(channel->GetPosition(), held);
    channel->Resume();
    Render(441);
    EXPECT_EQ(channel->GetPosition(), held + 441 * 2);
    channel->SetPositionMs(50);
    EXPECT_NEAR(channel->GetPositionMs(), 50, 1);
}

}  // namespace
