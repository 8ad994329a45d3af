/*
 * Plays sounds through WorldSound on the fixture's sound manager and reads the results back from
 * the channels, the manager and the sample's reference count. The first test follows a sound along
 * its whole path: an animation written to one pack names a wave in another, the resource manager
 * loads both, and WorldSound picks a channel, scales the volume by distance and plays. The others
 * cover a lack of free channels, the listener's lifetime, stopping a character's voice, and calls
 * passed on to the manager. The fixture's Open comes before a WorldSound is made.
 */
#include <gtest/gtest.h>

#include "AI/Player_AI.h"
#include "AI/Suspect_AI.h"
#include "SamplePark/SamplePackFile.h"
#include "Shell/WorldSound.h"
#include "Support/FakeClock.h"
#include "Support/PlayerGame.h"
#include "Support/ScriptedRand.h"
#include "Support/ShellSoundFixture.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysRef.h"
#include "World/AnimationHandle.h"
#include "World/InterfaceSampleLoader.h"
#include "World/IsoAnimation.h"
#include "World/ResourceManager.h"

namespace {

// A FrameSound with no sample behind it, to show that Load refuses it and Play then leaves the
// channel idle.
class PlainFrameSound : public FrameSound {};

class WorldSoundTest : public ShellSoundFixture {};

TEST_F(WorldSoundTest, AnAnimationsFrameSoundLoadsFromItsPackAndPlaysOnTheFreeChannel)
{
    // An animation whose second frame names a tone packed in "Sfx.res".
    NSysRef<IsoAnimation> opening(new IsoAnimation);
    opening->SetFrameCount(2);
    opening->GetIsoFrame(1).properties.SetString(IsoAnimationFrame::kSoundKey, "Sfx\\Tone.wav");
    // The pack written below holds only tone.wav, so loading this frame's sound has to fail.
    opening->GetIsoFrame(0).properties.SetString(IsoAnimationFrame::kSoundKey, "Sfx\\Missing.wav");
    NSysMemFile anm;
    ASSERT_TRUE(opening->WriteBinary(&anm));
    // The name passed to GetAnimation below joins the pack's name without its extension to the
    // entry's name: Booth.a and open.anm become booth\open.anm, whatever the case.
    ASSERT_TRUE(SamplePackFile::Write(folder.HostPath("Booth.a"),
                                      {{"open.anm", {anm.GetData(), anm.GetData() + anm.GetFileSize()}}}));
    ASSERT_TRUE(SamplePackFile::Write(folder.HostPath("Sfx.res"),
                                      {{"tone.wav", SampleWave::Pcm(SampleWave::Tone(660, 100, kRate), 1, kRate)}}));
    WriteWave(3);
    Open(3);
    ResourceManager& resources = ResourceManager::Create();
    InterfaceSampleLoader loader(sound);
    // The resource manager is handed a pointer to a local loader, so it is destroyed at the end of
    // the test while the loader still exists.
    resources.SetSampleLoader(&loader);
    NSysRef<AnimationHandle> handle(resources.GetAnimation("booth\\open.anm"));
    // Gives back one reference; the NSysRef keeps the handle in use until the Reset below.
    handle->NSysObject::Release();
    ASSERT_NE(handle->GetAnimation(), nullptr);
    FrameSound* tone = handle->GetAnimation()->GetSound(1);

    WorldSound world(*manager);
    EXPECT_TRUE(world.IsEnabled());
    // The stream occupies a channel first, so GetFreeChannel has to find another one that is idle.
    ASSERT_NE(manager->PlayStream(3, true), nullptr);
    const int32_t free = world.GetFreeChannel();
    ASSERT_GE(free, 0);
    EXPECT_FALSE(sound.GetChannel(free)->IsBusy());
    world.SetListener(1000, 1000);
    const int32_t volume = world.GetPositionalVolume(127, 1250, 1000);
    // The sound lies 250 units east of the listener, which halves the volume: 127 / 2 gives 63 in
    // whole numbers.
    EXPECT_EQ(volume, 63);
    ASSERT_TRUE(world.Load(tone));
    world.Play(free, tone, volume);
    NSndChannel* channel = sound.GetChannel(free);
    EXPECT_TRUE(channel->IsBusy());
    EXPECT_EQ(channel->GetVolume(), 63);
    // A loop count of -1 stands for a single pass, as the channel falling idle below shows.
    EXPECT_EQ(channel->GetLoopCount(), -1);
    RenderUntilIdle(channel);
    EXPECT_FALSE(channel->IsBusy()) << "played once";

    // The interface's cache keeps one reference and the handle one, however
    // often the handle loads again.
    NSndSample* sample = sound.FindSample("sfx\\tone.wav");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetRefCount(), 2);
    // Unload drops only the handle's reference, from 2 to 1, and the cache keeps the sample alive.
    // Loading again brings the count back to 2, not 3.
    static_cast<SoundHandle*>(tone)->Unload();
    EXPECT_EQ(sample->GetRefCount(), 1);
    ASSERT_TRUE(world.Load(tone));
    EXPECT_EQ(sample->GetRefCount(), 2);

    PlainFrameSound plain;
    EXPECT_FALSE(world.Load(handle->GetAnimation()->GetSound(0)));
    EXPECT_FALSE(world.Load(&plain));
    world.Play(free, &plain, volume);
    EXPECT_FALSE(channel->IsBusy());
    manager->StopAll();
    // The handle goes before the manager that supplied it.
    handle.Reset();
    ResourceManager::Destroy();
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
    // The streams are stopped first, so that the -1 below comes from the closed interface and not
    // from busy channels.
    manager->StopAll();
    sound.Close();
    EXPECT_FALSE(world.IsEnabled());
    EXPECT_EQ(world.GetFreeChannel(), -1);
}

TEST_F(WorldSoundTest, TheListenerIsACopyThatOutlivesItsObject)
{
    Open();
    {
        // The inner scope ends this object's life before the last check.
        WorldSound world(*manager);
        world.SetListener(100, 100);
        // The listener set through WorldSound changes the manager's own attenuation: 350 - 100 is
        // 250 units, so 127 becomes 63. Moving the listener onto the sound restores 127.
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
    // The suspect has not spoken yet, so this call has nothing to stop and must do no harm.
    world.StopTransient(&suspect);
    // It fidgets and mutters line 331 (the draws as in its own tests).
    ScriptedRand rand({500, 1, 39, 5});
    suspect.Update();
    clock.Advance(3500);
    suspect.Update();
    ASSERT_EQ(suspect.GetVoice(), 331);
    // The test starts the line itself. StopTransient is later given only the character, not the
    // line's number.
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
    // Wave 0 exists and has just played as a sample, yet asking for it as a transient adds nothing
    // to the active list.
    world.PlayTransient(0, false, 0, 0);
    EXPECT_EQ(manager->ActiveTransients(), std::vector<int32_t>{});
}

}  // namespace
