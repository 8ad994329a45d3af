/*
 * Checks the clock's time sources, first against the host system and then with replacements.
 * FakeClock swaps all of them for its lifetime, while SetTickSource swaps the tick count alone.
 * Since the sources are shared by the whole process, each test that replaces one puts the host's
 * back before it ends.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Plat/PlatClock.h"
#include "Support/FakeClock.h"

namespace {

int64_t UnixSecondsOf(uint64_t fileTime)
{
    // File times count 100 ns units from 1601, so 10,000,000 make a second; 11,644,473,600 seconds
    // lie between 1601 and the Unix epoch.
    return static_cast<int64_t>(fileTime / 10000000u) - 11644473600;
}

TEST(PlatClock, HostSourcesAgreeWithTheSystem)
{
    const uint32_t timer = PlatClock::TimerMilliseconds();
    // Unsigned subtraction survives a wrap of the counter, and a tick count behind the timer would
    // show as a huge difference and fail.
    EXPECT_LT(PlatClock::TickCount() - timer, 1000u);
    const uint64_t counter = PlatClock::PerformanceCounter();
    EXPECT_GE(PlatClock::PerformanceCounter(), counter);
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(UnixSecondsOf(PlatClock::SystemFileTime()), now, 2);
}

TEST(PlatClock, FakeClockReplacesEverySourceAndRestoresThem)
{
    const uint32_t before = PlatClock::TimerMilliseconds();
    const uint32_t generation = PlatClock::TimerGeneration();
    {
        // Starts 0x100 ms below the 32-bit wrap. Advancing by 0x200 gives 0x100000100: the 32-bit
        // sources show 0x100, the 64-bit ones keep the carry.
        FakeClock clock(0xFFFFFF00u);
        EXPECT_NE(PlatClock::TimerGeneration(), generation);
        EXPECT_EQ(PlatClock::TimerMilliseconds(), 0xFFFFFF00u);
        clock.Advance(0x200);
        EXPECT_EQ(PlatClock::TimerMilliseconds(), 0x100u);
        EXPECT_EQ(PlatClock::TickCount(), 0x100u);
        EXPECT_EQ(PlatClock::PerformanceCounter(), 0x100000100u * 1000u);
        EXPECT_EQ(PlatClock::SystemFileTime(), FakeClock::kFileTimeAtZero + 0x100000100u * 10000u);
        EXPECT_EQ(UnixSecondsOf(FakeClock::kFileTimeAtZero), 946684800);  // 2000-01-01
    }
    EXPECT_LT(PlatClock::TimerMilliseconds() - before, 10000u);
    EXPECT_LT(PlatClock::TickCount() - before, 10000u);
    EXPECT_NEAR(static_cast<double>(UnixSecondsOf(PlatClock::SystemFileTime())),
                static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count()),
                2.0);
}

TEST(PlatClock, TickCountIsReplacedOnItsOwn)
{
    const PlatClock::Source32 host = PlatClock::SetTickSource([]() -> uint32_t { return 42; });
    EXPECT_EQ(PlatClock::TickCount(), 42u);
    EXPECT_LT(PlatClock::TimerMilliseconds() - host(), 1000u);
    // SetTickSource returns the source it replaces, here the lambda; null brings the host's back.
    EXPECT_NE(PlatClock::SetTickSource(nullptr), host);
    EXPECT_LT(PlatClock::TickCount() - host(), 1000u);
}

}  // namespace
