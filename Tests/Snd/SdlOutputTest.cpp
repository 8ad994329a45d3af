/*
 * Plays one short tone through a complete sound system that runs by itself, with no test code
 * rendering frames, and checks that the channel reports the end. The end callback and the test
 * body share a mutex, a condition variable and a flag.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Snd/NSndMilesSystem.h"
#include "SoundFixture.h"

namespace {

TEST(SdlOutput, OpensOnTheDummyDriverAndEndsSoundsOnItsOwn)
{
    TempFolder folder;
    folder.WriteFile("tone.wav", [] {
        std::vector<uint8_t> bytes = SampleWave::Pcm(SampleWave::Tone(440, 50, 22050), 1, 22050);
        return std::string(bytes.begin(), bytes.end());
    }());
    auto* system = static_cast<NSndMilesSystem*>(NSndMilesSystem::s_classRecord.CreateObject(2));
    ASSERT_TRUE(system->Init());
    EXPECT_STREQ(system->GetName(), "Miles Sound System Driver");
    auto* sound = static_cast<NSndMilesInterface*>(system->CreateInterface(nullptr));
    ASSERT_TRUE(sound->Open(44100, 16, true, 16));
    EXPECT_STREQ(sound->GetDriverName(), "dummy");

    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    NSndChannel* channel = sound->GetChannel(-1);
    channel->SetEndCallback([&](NSndChannel*) {
        // The flag changes under the mutex, so an end that comes before the wait starts is still
        // seen by the wait's predicate.
        std::lock_guard guard(lock);
        done = true;
        ended.notify_one();
    });
    NSndSample* sample = sound->LoadSample(folder.HostPath("tone.wav").c_str(), nullptr);
    ASSERT_NE(sample, nullptr);
    channel->PlayMemory(sample);
    {
        std::unique_lock guard(lock);
        // The tone lasts 50 ms, so five seconds only bounds a failing run.
        ended.wait_for(guard, std::chrono::seconds(5), [&] { return done; });
        EXPECT_TRUE(done);
    }
    sound->ReleaseSample(sample);
    delete system;  // closes the interface, then stops audio
}

}  // namespace
