#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Plat/PlatMovieAudio.h"
#include "Snd/NSndMilesSystem.h"
#include "SoundFixture.h"

namespace {

std::string ToneFile()
{
    std::vector<uint8_t> bytes = SampleWave::Pcm(SampleWave::Tone(440, 50, 22050), 1, 22050);
    return std::string(bytes.begin(), bytes.end());
}

// Plays the sample on a free channel; true when its end is reported.
bool PlaysToTheEnd(NSndMilesInterface& sound, NSndSample* sample)
{
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    NSndChannel* channel = sound.GetChannel(-1);
    channel->SetEndCallback([&](NSndChannel*) {
        std::lock_guard guard(lock);
        done = true;
        ended.notify_one();
    });
    channel->PlayMemory(sample);
    std::unique_lock guard(lock);
    ended.wait_for(guard, std::chrono::seconds(5), [&] { return done; });
    return done;
}

TEST(SdlOutput, OpensOnTheDummyDriverAndEndsSoundsOnItsOwn)
{
    TempFolder folder;
    folder.WriteFile("tone.wav", ToneFile());
    auto* system = static_cast<NSndMilesSystem*>(NSndMilesSystem::s_classRecord.CreateObject(2));
    ASSERT_TRUE(system->Init());
    EXPECT_STREQ(system->GetName(), "Miles Sound System Driver");
    auto* sound = static_cast<NSndMilesInterface*>(system->CreateInterface(nullptr));
    ASSERT_TRUE(sound->Open(44100, 16, true, 16));
    EXPECT_STREQ(sound->GetDriverName(), "dummy");

    NSndSample* sample = sound->LoadSample(folder.HostPath("tone.wav").c_str(), nullptr);
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(PlaysToTheEnd(*sound, sample));
    sound->ReleaseSample(sample);
    delete system; // closes the interface, then stops audio
}

// A film's sound takes the device while the game's output is paused (as
// around every film): the dummy driver, like any with a single device,
// refuses a second one. A resume while the film holds it (the window
// activated again, say) cannot take it; the one after the film does, and
// the game's sound plays again.
TEST(SdlOutput, PauseGivesTheDeviceToAFilmAndResumeTakesItBack)
{
    TempFolder folder;
    folder.WriteFile("tone.wav", ToneFile());
    auto* system = static_cast<NSndMilesSystem*>(NSndMilesSystem::s_classRecord.CreateObject(2));
    ASSERT_TRUE(system->Init());
    auto* sound = static_cast<NSndMilesInterface*>(system->CreateInterface(nullptr));
    ASSERT_TRUE(sound->Open(44100, 16, true, 16));

    sound->Pause();
    sound->Pause();
    {
        PlatMovieAudio film;
        EXPECT_EQ(film.Open(), 0);
        sound->Resume();
    }
    sound->Resume();
    EXPECT_STREQ(sound->GetDriverName(), "dummy");

    NSndSample* sample = sound->LoadSample(folder.HostPath("tone.wav").c_str(), nullptr);
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(PlaysToTheEnd(*sound, sample));
    sound->ReleaseSample(sample);
    delete system;
}

} // namespace
