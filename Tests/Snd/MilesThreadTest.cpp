#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "SoundFixture.h"
#include "Sys/NSysFile.h"

namespace {

// An output thread of the test's own renders and serves while the main thread
// plays and stops, as the SDL device and the service thread would.
class MilesThreadTest : public SoundFixture {
protected:
    void SetUp() override { Open(kRate, false, 2); }

    void StartPump()
    {
        m_pump = std::thread([this] {
            while (!m_quit) {
                m_output->Render(64);
                sound.GetMixer()->Service();
            }
        });
    }
    void StopPump()
    {
        m_quit = true;
        if (m_pump.joinable())
            m_pump.join();
    }
    void TearDown() override { StopPump(); }

    std::atomic<bool> m_quit{false};
    std::thread m_pump;
};

TEST_F(MilesThreadTest, StopRacingANaturalEndEndsTheStreamOnce)
{
    std::string path = WriteFile("short.wav", ToneWav(3));
    NSndChannel* channel = sound.GetChannel(0);
    StartPump();
    for (int32_t i = 0; i < 100; ++i) {
        ASSERT_TRUE(channel->PlayFile(path.c_str()));
        std::this_thread::yield();
        channel->Stop();  // AddressSanitizer sees a file closed or deleted twice
    }
}

TEST_F(MilesThreadTest, EndCallbacksMayPlayAndTakeLocksTheStopperHolds)
{
    NSndSample* sample = sound.LoadSample(WriteFile("tone.wav", ToneWav(2)).c_str(), nullptr);
    ASSERT_NE(sample, nullptr);
    NSndChannel* replaying = sound.GetChannel(0);
    std::atomic<int32_t> replays{0};
    replaying->SetEndCallback([&](NSndChannel* channel) {
        if (++replays < 20)
            channel->PlayMemory(sample);
    });
    std::mutex owner;
    NSndChannel* locking = sound.GetChannel(1);
    std::atomic<int32_t> lockedEnds{0};
    locking->SetEndCallback([&](NSndChannel*) {
        std::lock_guard lock(owner);
        ++lockedEnds;
    });
    StartPump();
    replaying->PlayMemory(sample);
    for (int32_t i = 0; i < 100; ++i) {
        std::lock_guard lock(owner);
        locking->PlayMemory(sample);
        locking->Stop();
    }
    // A stop's end is dropped when the next play comes first, so only the
    // last one is sure to arrive.
    for (int32_t i = 0; i < 10000 && (replays < 20 || lockedEnds < 1); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    StopPump();
    EXPECT_EQ(replays, 20);
    EXPECT_GE(lockedEnds, 1);
    EXPECT_LE(lockedEnds, 100);
    sound.ReleaseSample(sample);
}

}  // namespace
