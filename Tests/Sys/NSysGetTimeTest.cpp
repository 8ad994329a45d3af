#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "Plat/PlatClock.h"
#include "Support/FakeClock.h"
#include "Sys/NSysGetTime.h"

namespace {

TEST(NSysGetTime, StartsAtZeroOnANewSourceAndCountsAcrossTheWrap)
{
    FakeClock clock(0xFFFFFF00u);
    EXPECT_EQ(NSysGetTime(), 0u);
    clock.Set(0x1'0000'0100u);  // the 32-bit timer now reads 0x100
    EXPECT_EQ(NSysGetTime(), 0x200u);
    clock.Advance(0xFFFF'FFFFu);  // almost once round again
    EXPECT_EQ(NSysGetTime(), 0x1'0000'01FFu);
    EXPECT_EQ(NSysGetTime(), 0x1'0000'01FFu);
}

// A timer that moves on at every reading, so that readings of two threads
// interleave as tightly as they can.
std::atomic<uint32_t> g_ticks{0};

uint32_t TickingTimer()
{
    return g_ticks.fetch_add(1);
}

TEST(NSysGetTime, ThreadsNeverSeeItStepBackOrJump)
{
    g_ticks = 0xFFF0'0000u;  // crosses the wrap on the way
    const PlatClock::Source32 previous = PlatClock::SetTimerSource(TickingTimer);
    std::atomic<bool> bad{false};
    std::atomic<int> waiting{2};
    auto hammer = [&bad, &waiting] {
        waiting.fetch_sub(1);
        while (waiting.load() > 0) {
        }
        uint64_t last = NSysGetTime();
        for (int i = 0; i < 1000000; ++i) {
            const uint64_t now = NSysGetTime();
            if (now < last || now - last > 0x100000u)
                bad = true;
            last = now;
        }
    };
    std::thread other(hammer);
    hammer();
    other.join();
    PlatClock::SetTimerSource(previous);
    EXPECT_FALSE(bad);
}

}  // namespace
