/*
 * Checks how the sound interface opens a device, hands out channels, shares samples by name and
 * closes. The tests of Open give it a FakeAudioOutput that takes just the listed formats and
 * records the attempts; the rest use the fixture's own output. Samples are counted: a load or
 * AddRef adds a reference, ReleaseSample takes one away, and the last release removes the sample.
 * Close drops the interface's hold, so a sample that a caller still holds loses its owner but
 * stays alive.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Snd/NSndMilesInterface.h"
#include "Snd/NSndSample.h"
#include "SoundFixture.h"
#include "Support/FakeAudioOutput.h"
#include "Support/LogCapture.h"
#include "Sys/NSysFile.h"

namespace {

TEST(MilesInterfaceOpen, FallsBackThroughRatesThenEightBits)
{
    NSndMilesInterface sound;
    auto output = std::make_unique<FakeAudioOutput>(std::vector<FakeAudioOutput::Accepted>{{22050, 8}});
    // Taken before the move, which leaves output empty; the object itself lives on inside sound.
    FakeAudioOutput* fake = output.get();
    sound.SetOutput(std::move(output));
    ASSERT_TRUE(sound.Open(44100, 16, true, 16));
    // The search keeps 16 bits while it lowers the rate from 44100 to 11025, then starts again
    // from the top with 8 bits, where 22050 is taken. The p0 form is tried once, for the first
    // format.
    EXPECT_EQ(fake->attempts, (std::vector<std::string>{"44100 16 p0", "44100 16 p1", "22050 16 p1", "11025 16 p1",
                                                        "44100 8 p1", "22050 8 p1"}));
    EXPECT_EQ(sound.GetMixer()->Format(), (PlatAudioFormat{22050, 8, 2}));
    EXPECT_EQ(sound.GetChannelCount(), 16);
}

TEST(MilesInterfaceOpen, NoFormatOrTooLowARateFails)
{
    NSndMilesInterface sound;
    sound.SetOutput(std::make_unique<FakeAudioOutput>(std::vector<FakeAudioOutput::Accepted>{}));
    EXPECT_FALSE(sound.Open(44100, 16, true, 16));
    EXPECT_FALSE(sound.IsOpen());
    EXPECT_EQ(sound.GetChannel(-1), nullptr);
    EXPECT_EQ(sound.GetMasterVolume(), 0);

    NSndMilesInterface low;
    // The output would accept 8000 Hz at 16 bits, so the refusal is the interface's own.
    low.SetOutput(std::make_unique<FakeAudioOutput>(std::vector<FakeAudioOutput::Accepted>{{8000, 16}}));
    EXPECT_FALSE(low.Open(8000, 16, true, 4));
}

TEST(MilesInterfaceOpen, EmulatedDeviceIsReopenedAsTheFallback)
{
    NSndMilesInterface sound;
    auto output = std::make_unique<FakeAudioOutput>(std::vector<FakeAudioOutput::Accepted>{{44100, 16}}, true);
    FakeAudioOutput* fake = output.get();
    sound.SetOutput(std::move(output));
    ASSERT_TRUE(sound.Open(44100, 16, true, 16));
    // The true given to the fake marks it as emulated: the first open succeeds, is closed again,
    // and the same format is opened once more as p1.
    EXPECT_EQ(fake->attempts, (std::vector<std::string>{"44100 16 p0", "44100 16 p1"}));
    EXPECT_EQ(fake->closes, 1);
    EXPECT_STREQ(sound.GetDriverName(), "null");
}

class MilesInterfaceTest : public SoundFixture {};

TEST_F(MilesInterfaceTest, MasterVolumeIsClamped)
{
    Open();
    sound.SetMasterVolume(200);
    EXPECT_EQ(sound.GetMasterVolume(), 127);
    sound.SetMasterVolume(-5);
    EXPECT_EQ(sound.GetMasterVolume(), 0);
    sound.Close();
    EXPECT_EQ(sound.GetMasterVolume(), 0);
}

TEST_F(MilesInterfaceTest, ChannelsStartWithDefaultsAndAreFoundOnlyInRange)
{
    Open();
    NSndChannel* first = sound.GetChannel(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRate(), 0);
    EXPECT_EQ(first->GetVolume(), 127);
    EXPECT_EQ(first->GetPan(), 64);
    EXPECT_EQ(first->GetLoopCount(), -1);
    // -1 asks for a free channel and gets the first one; other numbers must lie in 0 to 3, as the
    // fixture's Open made four.
    EXPECT_EQ(sound.GetChannel(-1), first);
    EXPECT_EQ(sound.GetChannel(4), nullptr);
    EXPECT_EQ(sound.GetChannel(-2), nullptr);

    NSndSample* sample = sound.LoadSample(WriteFile("tone.wav", ToneWav()).c_str(), nullptr);
    ASSERT_NE(sample, nullptr);
    for (int32_t i = 0; i < 4; ++i)
        sound.GetChannel(i)->PlayMemory(sample);
    EXPECT_EQ(sound.GetChannel(-1), nullptr);
    sound.StopAllChannels();
    // No Render comes between the stop and this lookup: a stopped channel counts as free at once.
    EXPECT_EQ(sound.GetChannel(-1), first);
    sound.ReleaseSample(sample);
}

TEST_F(MilesInterfaceTest, SamplesAreSharedByNameAndGoWithTheirLastRelease)
{
    Open();
    std::string name = WriteFile("tone.wav", ToneWav());
    NSndSample* once = sound.LoadSample(name.c_str(), nullptr);
    NSndSample* twice = sound.LoadSample(name.c_str(), nullptr);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once, twice);
    EXPECT_EQ(once->GetRefCount(), 2);
    EXPECT_EQ(sound.GetSampleCount(), 1);
    sound.ReleaseSample(once);
    EXPECT_EQ(sound.FindSample(name.c_str()), once);
    sound.ReleaseSample(once);
    EXPECT_EQ(sound.FindSample(name.c_str()), nullptr);
    EXPECT_EQ(sound.GetSampleCount(), 0);
}

TEST_F(MilesInterfaceTest, ANewSampleUnderAUsedNameKeepsItsEntryWhenTheOldOneGoes)
{
    Open();
    NSndSample* old = sound.LoadSample(WriteFile("a.wav", ToneWav()).c_str(), nullptr);
    NSndSample* other = sound.LoadSample(WriteFile("b.wav", ToneWav(50)).c_str(), nullptr);
    ASSERT_TRUE(old && other);
    // Puts the second sample under the name the first is listed by. Releasing the first must then
    // leave that entry alone, since it no longer stands for it.
    ASSERT_TRUE(sound.AddSample(old->GetName(), other));
    sound.ReleaseSample(old);
    EXPECT_EQ(sound.FindSample(other->GetName()), other);
    sound.ReleaseSample(other);
}

TEST_F(MilesInterfaceTest, UnreadableOrUnplayableFilesGiveNoSample)
{
    Open();
    LogCapture log;
    EXPECT_EQ(sound.LoadSample(folder.HostPath("missing.wav").c_str(), nullptr), nullptr);

    // A file whose read stops short of its length.
    class ShortFile : public NSysFile {
    public:
        int32_t GetLength() override { return 100; }
        int32_t GetPosition() override { return 0; }
        // Asked for 100 bytes, it reports 50, which the loader must take as a failure and not as a
        // shorter sample.
        uint32_t Read(void*, uint32_t count) override { return count / 2; }
    } shortFile;
    EXPECT_EQ(sound.LoadSample("short", &shortFile), nullptr);

    std::vector<uint8_t> notWav(64, 'x');
    EXPECT_EQ(sound.LoadSample(WriteFile("noise.wav", notWav).c_str(), nullptr), nullptr);
    EXPECT_NE(log.Text().find("NORVO: Sound: " + folder.HostPath("noise.wav") + " is not a playable WAV file.\n"),
              std::string::npos);
    EXPECT_EQ(sound.GetSampleCount(), 0);
}

TEST_F(MilesInterfaceTest, PlayFileOfAMissingFileFails)
{
    Open();
    EXPECT_FALSE(sound.GetChannel(0)->PlayFile(folder.HostPath("missing.wav").c_str()));
    EXPECT_FALSE(sound.GetChannel(0)->IsBusy());
}

TEST_F(MilesInterfaceTest, ASampleHeldPastCloseIsReleasedCleanly)
{
    Open();
    NSndSample* sample = sound.LoadSample(WriteFile("tone.wav", ToneWav()).c_str(), nullptr);
    ASSERT_NE(sample, nullptr);
    // The load gives one reference and this a second. Close drops one, so the count below is 1 and
    // the sample is still there to be released.
    sample->AddRef();
    sound.Close();
    EXPECT_EQ(sample->GetOwner(), nullptr);
    EXPECT_EQ(sample->GetRefCount(), 1);
    sound.ReleaseSample(sample);  // deletes it: AddressSanitizer sees any stale use
    EXPECT_FALSE(sound.IsOpen());
}

// The device stays with the output for a film's voice; the game's sound
// holds where it was, a tone longer than the pause still to play after it.
TEST_F(MilesInterfaceTest, PauseHoldsTheGameSoundAndResumeGivesItBack)
{
    Open();
    NSndChannel* channel = sound.GetChannel(0);
    ASSERT_TRUE(channel->PlayFile(WriteFile("tone.wav", ToneWav()).c_str()));
    sound.Pause();
    EXPECT_FALSE(m_output->Paused());
    // 200 ms, twice the tone's length: had the stream run on in silence, it would be over and the
    // channel idle.
    const std::vector<int16_t> paused = Render(2 * kRate / 10);
    EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](int16_t s) { return s == 0; }));
    EXPECT_TRUE(channel->IsBusy());
    sound.Resume();
    const std::vector<int16_t> resumed = Render(kRate / 20);
    EXPECT_TRUE(std::any_of(resumed.begin(), resumed.end(), [](int16_t s) { return s != 0; }));
}

}  // namespace
