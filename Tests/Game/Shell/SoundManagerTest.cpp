/*
 * Exercises the sound manager on a sound interface whose output the tests pull by hand, so a sound
 * advances only when something renders. A transient is recorded as active while it plays, moves to
 * the finished list when it ends or is stopped, and keeps its sample until StopAll. Streams,
 * preloaded samples and CD music have their own records. An end is noticed only when it is served,
 * and several tests work in the gap between a sound playing out and that service.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>

#include "Support/LogCapture.h"
#include "Support/ShellSoundFixture.h"

namespace {

using Waves = std::vector<int32_t>;

class SoundManagerTest : public ShellSoundFixture {};

TEST_F(SoundManagerTest, ATransientThatEndsMovesToTheFinishedList)
{
    WriteWave(3);
    Open();
    NSndChannel* channel = manager->PlayTransient(3, false, 0, 0);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(manager->IsTransientPlaying(3));
    EXPECT_EQ(manager->ActiveTransients(), Waves{3});

    RenderUntilIdle(channel);
    EXPECT_FALSE(manager->IsTransientPlaying(3));
    EXPECT_EQ(manager->ActiveTransients(), Waves{});
    EXPECT_EQ(manager->FinishedTransients(), Waves{3});
    // Its sample stays loaded until StopAll.
    EXPECT_NE(sound.FindSample(".\\Sound\\Tavo_Clue_01.wav"), nullptr);

    // Stopping a sound that has already ended reports false and must not enter it in the finished
    // list a second time.
    EXPECT_FALSE(manager->StopTransient(3));
    EXPECT_EQ(manager->ActiveTransients(), Waves{});
    EXPECT_EQ(manager->FinishedTransients(), Waves{3});
}

TEST_F(SoundManagerTest, AChannelTakenBeforeItsEndIsServedSettlesTheEndedSound)
{
    WriteWave(3, 20);
    WriteWave(4);
    // With a single channel the second sound has to take the channel of the first.
    Open(1);
    NSndChannel* channel = manager->PlayTransient(3, false, 0, 0);
    ASSERT_NE(channel, nullptr);
    // Played out, its end not served yet: the next start drops that end.
    PlayOutUnserved(channel);
    ASSERT_FALSE(channel->IsBusy());
    ASSERT_EQ(manager->PlayTransient(4, false, 0, 0), channel);
    Render(16);
    EXPECT_FALSE(manager->IsTransientPlaying(3)) << "wave 4 plays on its channel";
    EXPECT_TRUE(manager->IsTransientPlaying(4));
    EXPECT_EQ(manager->ActiveTransients(), Waves{4});
    EXPECT_EQ(manager->FinishedTransients(), Waves{3});
}

// A frame sound is played on a channel chosen by its index. A transient that
// ended there before its end was served is over all the same: a voice the
// action queue waits on must not last as long as the frame sound.
TEST_F(SoundManagerTest, AFrameSoundOnTheChannelOfAnEndedTransientSettlesIt)
{
    WriteWave(3, 20);
    WriteWave(4, 500);
    Open(1);
    NSndChannel* channel = manager->PlayTransient(3, false, 0, 0);
    ASSERT_NE(channel, nullptr);
    PlayOutUnserved(channel);
    ASSERT_FALSE(channel->IsBusy());
    // Built from the same folder and name table as the manager's waves, so that the sample is wave
    // 4 without the manager having started it.
    const std::string name = std::string(".\\Sound\\") + WaveTable::kNames[4];
    NSndSample* frameSound = sound.LoadSample(name.c_str(), nullptr);
    ASSERT_NE(frameSound, nullptr);
    // Index 0 is the only channel here, the one the ended transient used.
    ASSERT_TRUE(manager->PlayOnChannel(0, frameSound, 127));
    Render(16);
    ASSERT_TRUE(channel->IsBusy());
    EXPECT_FALSE(manager->IsTransientPlaying(3));
    EXPECT_EQ(manager->ActiveTransients(), Waves{});
    EXPECT_EQ(manager->FinishedTransients(), Waves{3});
    // The test loaded this sample itself, so it also gives it back.
    sound.ReleaseSample(frameSound);
}

TEST_F(SoundManagerTest, StopAllReleasesActiveThenFinishedSamplesAndForgetsChannels)
{
    for (int32_t wave : {3, 4, 5, 6, 7})
        WriteWave(wave);
    Open(5);
    for (int32_t wave : {3, 4, 5, 6})
        ASSERT_NE(manager->PlayTransient(wave, false, 0, 0), nullptr) << wave;
    // Stopping 5 before 3 makes the finished order, 5 then 3, differ from the order in which they
    // were started.
    ASSERT_TRUE(manager->StopTransient(5));
    Render(16);
    ASSERT_TRUE(manager->StopTransient(3));
    Render(16);
    ASSERT_EQ(manager->ActiveTransients(), (Waves{4, 6}));
    ASSERT_EQ(manager->FinishedTransients(), (Waves{5, 3}));
    ASSERT_NE(manager->PlayStream(7, true), nullptr);

    manager->StopAll();
    // The names follow waves 4, 6, 5, 3: first the active list, then the finished one, each in its
    // own order.
    EXPECT_EQ(sound.released, (std::vector<std::string>{".\\Sound\\Tavo_Clue_02.wav", ".\\Sound\\Tavo_Neutral_01.wav",
                                                        ".\\Sound\\Tavo_Clue_03.wav", ".\\Sound\\Tavo_Clue_01.wav"}));
    EXPECT_EQ(manager->ActiveTransients(), Waves{});
    EXPECT_EQ(manager->FinishedTransients(), Waves{});
    EXPECT_EQ(manager->GetStreamChannel(7), nullptr);
    EXPECT_EQ(sound.GetSampleCount(), 0);
    for (int32_t index = 0; index < kChannels; ++index)
        EXPECT_FALSE(sound.GetChannel(index)->IsBusy()) << index;
}

TEST_F(SoundManagerTest, PreloadedSamplesPlayByWaveWithTheirLoopCount)
{
    WriteWave(0);
    WriteWave(1);
    Open();
    manager->PreloadSamples();
    NSndChannel* once = manager->PlaySample(0, false);
    ASSERT_NE(once, nullptr);
    EXPECT_TRUE(once->IsBusy());
    // The loop counts read unlike what one might expect: -1 stands for playing once and 0 for
    // looping.
    EXPECT_EQ(once->GetLoopCount(), -1);
    NSndChannel* looped = manager->PlaySample(1, true);
    ASSERT_NE(looped, nullptr);
    EXPECT_NE(looped, once);
    EXPECT_EQ(looped->GetLoopCount(), 0);
    EXPECT_EQ(looped->GetVolume(), SoundManager::kFullVolume);
    // Wave 2 has no file: nothing starts and nothing was recorded before.
    EXPECT_EQ(manager->PlaySample(2, false), nullptr);
}

TEST_F(SoundManagerTest, StreamsRecordTheirChannelUntilTheyEnd)
{
    WriteWave(10, 50);
    Open();
    NSndChannel* channel = manager->PlayStream(10, false);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(manager->GetStreamChannel(10), channel);
    RenderUntilIdle(channel);
    EXPECT_EQ(manager->GetStreamChannel(10), nullptr);
    // The record was cleared when the stream ended, so there is nothing left to stop.
    EXPECT_FALSE(manager->StopStream(10));
    // A file that does not exist plays nothing.
    EXPECT_EQ(manager->PlayStream(11, false), nullptr);
}

// An offset from the listener and the volume expected there for a sound of full volume 127.
struct AttenuationCase {
    int32_t dx;
    int32_t dy;
    int32_t volume;
};

TEST_F(SoundManagerTest, VolumeFallsWithDistanceFromTheListener)
{
    Open();
    int32_t listenerX = 1000;
    int32_t listenerY = -1000;
    EXPECT_EQ(manager->AttenuatedVolume(127, 1600, 0), 127) << "no listener";
    // The manager is given the addresses, not the values, so the position can change without
    // another call. The pointers must be cleared before these locals go out of scope, as is done
    // at the end.
    manager->SetListener(&listenerX, &listenerY);
    // Half the volume is left at a distance of 250 and none from 500 on. The offset 300, 400 is
    // exactly 500 away; 299, 400 is about 499.4 away, where too little is left to reach a volume
    // of 1.
    const AttenuationCase cases[] = {
        {0, 0, 127},   {1, 0, 127},   {0, -1, 127}, {250, 0, 63},   {0, 250, 63},
        {300, 400, 0}, {299, 400, 0}, {600, 0, 0},  {100000, 0, 0}, {0, -100000, 0},
    };
    for (const AttenuationCase& c : cases)
        EXPECT_EQ(manager->AttenuatedVolume(127, listenerX + c.dx, listenerY + c.dy), c.volume) << c.dx << "," << c.dy;
    // The far corners of the coordinate range: no overflow, not heard.
    listenerX = INT32_MIN;
    listenerY = INT32_MIN;
    // The distance on each axis is 4294967295, which does not fit in a signed 32-bit number.
    EXPECT_EQ(manager->AttenuatedVolume(127, INT32_MAX, INT32_MAX), 0);
    manager->SetListener(nullptr, nullptr);
}

TEST_F(SoundManagerTest, TransientsAreAttenuatedOnlyWithAListener)
{
    WriteWave(3);
    Open();
    NSndChannel* full = manager->PlayTransient(3, true, 600, 0);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetVolume(), 127);
    int32_t listenerX = 0;
    int32_t listenerY = 0;
    manager->SetListener(&listenerX, &listenerY);
    // Out of earshot no channel is taken at all: the result is null rather than a sound playing at
    // volume 0.
    EXPECT_EQ(manager->PlayTransient(3, true, 600, 0), nullptr);
    NSndChannel* half = manager->PlayTransient(3, true, 250, 0);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetVolume(), 63);
    // The same position with attenuation turned off plays at full volume, listener or not.
    NSndChannel* unattenuated = manager->PlayTransient(3, false, 600, 0);
    ASSERT_NE(unattenuated, nullptr);
    EXPECT_EQ(unattenuated->GetVolume(), 127);
    manager->SetListener(nullptr, nullptr);
}

TEST_F(SoundManagerTest, WavesOutsideThePlayableRangeAreLoggedAndRefused)
{
    WriteWave(2);
    WriteWave(406);
    Open();
    // Waves 2 and 406 have files, so it is the range that refuses them and not a missing file.
    for (int32_t wave : {-1, 2, 406, 550}) {
        LogCapture log;
        EXPECT_EQ(manager->PlayStream(wave, false), nullptr);
        EXPECT_EQ(manager->PlayTransient(wave, false, 0, 0), nullptr);
        EXPECT_EQ(log.Text(), "Playing non-existent stream sound " + std::to_string(wave) +
                                  "\nTrying to play non-existent transient sound " + std::to_string(wave) + "\n");
    }
}

TEST_F(SoundManagerTest, NoInterfaceClosedOrBusyGivesNothingWithoutALine)
{
    WriteWave(3);
    WriteWave(4);
    {
        LogCapture log;
        SoundManager alone(nullptr);
        EXPECT_EQ(alone.PlayTransient(3, false, 0, 0), nullptr);
        EXPECT_EQ(alone.PlayStream(3, false), nullptr);
        EXPECT_EQ(alone.PlaySample(0, false), nullptr);
        EXPECT_EQ(log.Text(), "");
    }
    Open(2);
    // Two looping streams hold both channels, so the requests below find none idle.
    ASSERT_NE(manager->PlayStream(3, true), nullptr);
    ASSERT_NE(manager->PlayStream(4, true), nullptr);
    LogCapture log;
    EXPECT_EQ(manager->PlayTransient(3, false, 0, 0), nullptr) << "no idle channel";
    EXPECT_EQ(manager->PlayStream(4, false), nullptr);
    // Frees the channels first, so that the refusals after Close come from the closed interface
    // and not from busy channels.
    manager->StopAll();
    sound.Close();
    EXPECT_EQ(manager->PlayTransient(3, false, 0, 0), nullptr) << "closed";
    EXPECT_EQ(manager->PlayStream(3, false), nullptr);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(SoundManagerTest, CdMusicPlaysOnlyFromAResourceFolderAndRepeats)
{
    std::vector<int16_t> tune = SampleWave::Tone(330, 50, kRate);
    WriteBytes("Music/Track02.wav", SampleWave::Pcm(tune, 1, kRate));
    Open();

    WriteRegistry("CD\\Resource\\");
    // The tune exists, but with this registry value it is refused, and a refused track must not be
    // remembered as the current one.
    EXPECT_FALSE(manager->PlayCdTrack(2));
    EXPECT_FALSE(sound.IsCDPlaying());
    EXPECT_EQ(manager->GetCdTrack(), SoundManager::kNoTrack);

    WriteRegistry("\\Resource\\");
    EXPECT_TRUE(manager->PlayCdTrack(2));
    EXPECT_TRUE(sound.IsCDPlaying());
    EXPECT_EQ(manager->GetCdTrack(), 2);
    // Bounded, so that music that never ends fails the check below instead of hanging the test.
    for (int32_t i = 0; i < 100 && sound.IsCDPlaying(); ++i)
        Render(256);
    ASSERT_FALSE(sound.IsCDPlaying());
    manager->ReplayCdTrack();
    EXPECT_TRUE(sound.IsCDPlaying());

    // Stopping also forgets the track, which is why the replay that follows starts nothing.
    manager->StopCdMusic();
    EXPECT_FALSE(sound.IsCDPlaying());
    EXPECT_EQ(manager->GetCdTrack(), SoundManager::kNoTrack);
    manager->ReplayCdTrack();
    EXPECT_FALSE(sound.IsCDPlaying());
}

// A paused device holds the game's sound (for a film to play alone) until resumed.
TEST_F(SoundManagerTest, PauseAndResumeTheDevice)
{
    WriteWave(3);
    Open();
    NSndChannel* channel = manager->PlayTransient(3, false, 0, 0);
    ASSERT_NE(channel, nullptr);
    manager->PauseDevice();
    // Asks for 5120 frames while paused; the sound must still count as playing after them.
    for (int32_t i = 0; i < 20; ++i)
        Render(256);
    EXPECT_TRUE(manager->IsTransientPlaying(3));
    manager->ResumeDevice();
    RenderUntilIdle(channel);
    EXPECT_FALSE(manager->IsTransientPlaying(3));
}

// Starts race the ends that a pump thread serves, as the output and service
// threads would: each record is settled by its end or by the next start on
// its channel, so none is left once everything has played out.
TEST_F(SoundManagerTest, ManyShortSoundsRacingTheirEndsLeaveNoStaleRecord)
{
    WriteWave(0, 2);
    for (int32_t wave = 3; wave < 11; ++wave)
        WriteWave(wave, 2);
    Open();
    manager->PreloadSamples();
    std::atomic<bool> quit{false};
    // Until the join below, nothing may return early, as an ASSERT would: destroying a thread that
    // is still joinable ends the program.
    std::thread pump([&] {
        while (!quit) {
            static_cast<void>(pulled->Render(64));
            sound.GetMixer()->Service();
        }
    });
    int32_t started = 0;
    for (int32_t i = 0; i < 1000; ++i) {
        // Every fourth start is the preloaded sample, which keeps no transient record but can take
        // over a channel whose transient has just ended. The others spread over the waves by i %
        // 8, so i = 5 plays wave 8.
        NSndChannel* channel =
            i % 4 == 0 ? manager->PlaySample(0, false) : manager->PlayTransient(3 + i % 8, false, 0, 0);
        // Adds 1 for a sound that started. A null is allowed, since all channels may be busy, so
        // the test asks only that some started.
        started += channel != nullptr;
        if (i % 16 == 0)
            static_cast<void>(manager->IsTransientPlaying(3 + i % 8));
        std::this_thread::yield();
    }
    // The pump thread does the rendering, so this only waits for the channels to fall idle, giving
    // up after 5000 sleeps of a millisecond.
    for (int32_t i = 0; i < 5000; ++i) {
        bool busy = false;
        for (int32_t index = 0; index < kChannels; ++index)
            busy = busy || sound.GetChannel(index)->IsBusy();
        if (!busy)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    quit = true;
    pump.join();
    // Serves any end still waiting now that the pump has stopped, before the records are checked.
    sound.GetMixer()->Service();
    EXPECT_GT(started, 0);
    EXPECT_EQ(manager->ActiveTransients(), Waves{});
    for (int32_t wave = 3; wave < 11; ++wave)
        EXPECT_FALSE(manager->IsTransientPlaying(wave)) << wave;
    manager->StopAll();
    // StopAll gives back the samples of the transients but leaves preloaded ones, and wave 0 is
    // the only preloaded wave with a file.
    EXPECT_EQ(sound.GetSampleCount(), 1) << "the preloaded wave only";
}

}  // namespace
