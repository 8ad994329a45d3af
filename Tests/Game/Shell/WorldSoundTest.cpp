#include <gtest/gtest.h>

#include "AI/Player_AI.h"
#include "AI/Suspect_AI.h"
#include "Shell/WorldSound.h"
#include "Support/FakeClock.h"
#include "Support/PlayerGame.h"
#include "Support/ScriptedRand.h"
#include "Support/ShellSoundFixture.h"
#include "World/SampledFrameSound.h"

namespace {

// A frame sound whose handle loads its sample from the sound folder.
class FileFrameSound : public SampledFrameSound {
public:
    FileFrameSound(NSndInterface& sound, const char* path) : m_sound(sound), m_path(path) {}
    ~FileFrameSound() override
    {
        if (m_sample)
            m_sound.ReleaseSample(m_sample);
    }

    NSndSample* LoadSample() override
    {
        if (!m_sample)
            m_sample = m_sound.LoadSample(m_path, nullptr);
        return m_sample;
    }

private:
    NSndInterface& m_sound;
    const char* m_path;
    NSndSample* m_sample = nullptr;
};

class PlainFrameSound : public FrameSound {};

class WorldSoundTest : public ShellSoundFixture {};

TEST_F(WorldSoundTest, AFrameSoundLoadsThroughItsHandleAndPlaysOnTheFreeChannel)
{
    WriteWave(3);
    WriteParkWave(205);
    Open(3);
    WorldSound world(*manager);
    EXPECT_TRUE(world.IsEnabled());
    ASSERT_NE(manager->PlayStream(3, true), nullptr);
    const int32_t free = world.GetFreeChannel();
    ASSERT_GE(free, 0);
    EXPECT_FALSE(sound.GetChannel(free)->IsBusy());

    world.SetListener(1000, 1000);
    const int32_t volume = world.GetPositionalVolume(127, 1250, 1000);
    EXPECT_EQ(volume, 63);
    FileFrameSound bonk(sound, ".\\Sound\\bonkboink1.wav");
    ASSERT_TRUE(world.Load(&bonk));
    world.Play(free, &bonk, volume);
    NSndChannel* channel = sound.GetChannel(free);
    EXPECT_TRUE(channel->IsBusy());
    EXPECT_EQ(channel->GetVolume(), 63);
    EXPECT_EQ(channel->GetLoopCount(), -1);

    FileFrameSound missing(sound, ".\\Sound\\nothing.wav");
    PlainFrameSound plain;
    EXPECT_FALSE(world.Load(&missing));
    EXPECT_FALSE(world.Load(&plain));
    manager->StopAll();
}

TEST_F(WorldSoundTest, NoFreeChannelOrNoOpenInterface)
{
    WriteWave(3);
    WriteWave(4);
    Open(2);
    WorldSound world(*manager);
    ASSERT_NE(manager->PlayStream(3, true), nullptr);
    ASSERT_NE(manager->PlayStream(4, true), nullptr);
    EXPECT_EQ(world.GetFreeChannel(), -1);
    manager->StopAll();
    sound.Close();
    EXPECT_FALSE(world.IsEnabled());
    EXPECT_EQ(world.GetFreeChannel(), -1);
}

TEST_F(WorldSoundTest, TheListenerIsACopyThatOutlivesItsObject)
{
    Open();
    {
        WorldSound world(*manager);
        world.SetListener(100, 100);
        EXPECT_EQ(manager->AttenuatedVolume(127, 350, 100), 63);
        world.SetListener(350, 100);
        EXPECT_EQ(manager->AttenuatedVolume(127, 350, 100), 127);
    }
    EXPECT_EQ(manager->AttenuatedVolume(127, 9000, 100), 127) << "no listener once the world's sound is gone";
}

TEST_F(WorldSoundTest, StopTransientStopsTheVoiceASuspectSpeaks)
{
    WriteWave(331, 500);
    Open();
    WorldSound world(*manager);
    FakeClock clock(0);
    PlayerGame game;
    game.Start({GameInstance::kindHuman});
    Suspect_AI& suspect = *game.build.AddSuspect(2, Suspect_AI::innocentKind1, 400, 64);
    world.StopTransient(&suspect);
    // It fidgets and mutters line 331 (the draws as in its own tests).
    ScriptedRand rand({500, 1, 39, 5});
    suspect.Update();
    clock.Advance(3500);
    suspect.Update();
    ASSERT_EQ(suspect.GetVoice(), 331);
    world.PlayTransient(331, false, 400, 64);
    ASSERT_TRUE(world.IsTransientPlaying(331));

    world.StopTransient(game.Player(0));
    EXPECT_TRUE(world.IsTransientPlaying(331)) << "a player speaks no voice";
    world.StopTransient(&suspect);
    EXPECT_FALSE(world.IsTransientPlaying(331));
}

TEST_F(WorldSoundTest, SamplesMusicAndStopsGoToTheManager)
{
    WriteWave(0);
    WriteBytes("Music/Track02.wav", SampleWave::Pcm(SampleWave::Tone(330, 200, kRate), 1, kRate));
    Open();
    manager->PreloadSamples();
    WorldSound world(*manager);
    world.PlaySample(0);
    EXPECT_TRUE(sound.GetChannel(0)->IsBusy());
    EXPECT_EQ(sound.GetChannel(0)->GetLoopCount(), -1);
    world.StopAllChannels();
    EXPECT_FALSE(sound.GetChannel(0)->IsBusy());
    world.PlayCdTrack(2);
    EXPECT_EQ(manager->GetCdTrack(), 2);
    EXPECT_TRUE(sound.IsCDPlaying());
    world.PlayTransient(0, false, 0, 0);
    EXPECT_EQ(manager->ActiveTransients(), std::vector<int32_t>{});
}

}  // namespace
