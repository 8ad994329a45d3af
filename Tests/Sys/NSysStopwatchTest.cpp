/*
 * Moves a fake engine clock by known steps so that elapsed times can be compared exactly. The
 * clock is set up before the stopwatch in each test, because the stopwatch counts from the clock's
 * reading.
 */
#include <gtest/gtest.h>

#include "Support/FakeClock.h"
#include "Sys/NSysStopwatch.h"

namespace {

TEST(NSysStopwatch, StandsStillWhilePaused)
{
    FakeClock clock(5000);
    NSysStopwatch watch;
    clock.Advance(3000);
    EXPECT_EQ(watch.Elapsed(), 3000u);

    watch.Pause();
    clock.Advance(10000);
    EXPECT_EQ(watch.Elapsed(), 3000u);
    watch.Resume();
    EXPECT_EQ(watch.Elapsed(), 3000u);
    clock.Advance(500);
    EXPECT_EQ(watch.Elapsed(), 3500u);

    // Resuming a running stopwatch changes nothing.
    watch.Resume();
    clock.Advance(100);
    EXPECT_EQ(watch.Elapsed(), 3600u);

    watch.Restart();
    clock.Advance(7);
    EXPECT_EQ(watch.Elapsed(), 7u);
}

TEST(NSysStopwatch, ASecondPauseKeepsTheLaterTime)
{
    FakeClock clock;
    NSysStopwatch watch;
    clock.Advance(1000);
    watch.Pause();
    clock.Advance(2000);
    // The second pause moves the stop from 1000 to 3000, so the 2000 between the pauses count,
    // while the 4000 after it do not.
    watch.Pause();
    EXPECT_EQ(watch.Elapsed(), 3000u);
    clock.Advance(4000);
    watch.Resume();
    clock.Advance(1);
    EXPECT_EQ(watch.Elapsed(), 3001u);
}

TEST(NSysStopwatch, ArithmeticIsModular)
{
    FakeClock clock;  // the engine clock reads 0
    NSysStopwatch watch;
    // The start becomes 0 - 5000, which wraps around; at clock 250 the difference still comes out
    // as 5250.
    watch.SetElapsed(5000);  // starts "before" 0
    EXPECT_EQ(watch.Elapsed(), 5000u);
    clock.Advance(250);
    EXPECT_EQ(watch.Elapsed(), 5250u);
}

}  // namespace
