/*
 * Checks events and threads together: threads block on events, and the tests watch who gets
 * through and when. An auto-reset event is consumed by the wait it satisfies, a manual-reset one
 * stays set until Reset. Short sleeps give wrong behaviour time to show, and most waits for a
 * success have a limit of two seconds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Plat/PlatEvent.h"
#include "Plat/PlatThread.h"

namespace {

using namespace std::chrono_literals;

// Polls until count reaches want or two seconds pass.
int Await(const std::atomic<int>& count, int want)
{
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (count < want && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    // Returns the count as it stands, so a timeout shows up as a wrong number in the caller's
    // check instead of a hang.
    return count;
}

void CountWake(PlatEvent& event, std::atomic<int>& woken)
{
    event.Wait();
    ++woken;
}

TEST(PlatEvent, AutoResetLetsOneWaiterThroughPerSet)
{
    PlatEvent event;
    std::atomic<int> woken{0};
    PlatThread waiters[2];
    for (PlatThread& waiter : waiters)
        ASSERT_TRUE(waiter.Start([&] { CountWake(event, woken); }));
    event.Set();
    EXPECT_EQ(Await(woken, 1), 1);
    // Gives the second waiter time to slip through wrongly; without the pause the check could pass
    // too early.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(woken, 1);
    EXPECT_FALSE(event.IsSet());
    event.Set();
    EXPECT_EQ(Await(woken, 2), 2);
    // A PlatThread destroyed while running is detached, so the waiters are joined before the event
    // and counter they refer to leave scope.
    for (PlatThread& waiter : waiters)
        EXPECT_TRUE(waiter.Join());
}

TEST(PlatEvent, ManualResetLetsEveryWaiterThroughUntilReset)
{
    PlatEvent event(true);
    std::atomic<int> woken{0};
    PlatThread waiters[3];
    for (PlatThread& waiter : waiters)
        ASSERT_TRUE(waiter.Start([&] { CountWake(event, woken); }));
    event.Set();
    for (PlatThread& waiter : waiters)
        EXPECT_TRUE(waiter.Join(2000));
    EXPECT_EQ(woken, 3);
    EXPECT_TRUE(event.Wait(0));
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(PlatEvent, WaitAnyGivesTheLowestAndConsumesOnlyIt)
{
    PlatEvent first, manual(true), last;
    PlatEvent* const events[] = {&first, &manual, &last};
    first.Set();
    last.Set();
    EXPECT_EQ(PlatEvent::WaitAny(events, 0), 0);
    EXPECT_TRUE(last.IsSet());
    manual.Set();
    // The manual event at index 1 now hides the last one at index 2, and being unconsumed it
    // answers again on the next call.
    EXPECT_EQ(PlatEvent::WaitAny(events, 0), 1);
    EXPECT_EQ(PlatEvent::WaitAny(events, 0), 1);
    manual.Reset();
    EXPECT_EQ(PlatEvent::WaitAny(events, 0), 2);
    EXPECT_EQ(PlatEvent::WaitAny(events, 0), -1);

    PlatThread setter;
    ASSERT_TRUE(setter.Start([&] {
        std::this_thread::sleep_for(20ms);
        last.Set();
    }));
    EXPECT_EQ(PlatEvent::WaitAny(events), 2);
    EXPECT_FALSE(last.IsSet());
    EXPECT_TRUE(setter.Join());
}

TEST(PlatEvent, WaitsEndAtTheirTimeout)
{
    PlatEvent event, other(true);
    PlatEvent* const events[] = {&event, &other};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.Wait(30));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
    EXPECT_EQ(PlatEvent::WaitAny(events, 30), -1);
    // Measured from the same start, so the two waits of 30 ms add up to 60.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);
    // With no events to wait for, even an endless wait returns at once.
    EXPECT_EQ(PlatEvent::WaitAny({}, PlatEvent::kInfinite), -1);
    // The second argument creates the event already set; the first wait consumes that, the next
    // one fails.
    PlatEvent set(false, true);
    EXPECT_TRUE(set.Wait(0));
    EXPECT_FALSE(set.Wait(0));
}

TEST(PlatThread, JoinTimesOutWhileBusyThenJoins)
{
    PlatEvent release;
    std::atomic<uint32_t> idInside{0};
    PlatThread thread;
    EXPECT_EQ(thread.Id(), 0u);
    ASSERT_TRUE(thread.Start([&] {
        idInside = PlatThread::CurrentId();
        release.Wait();
    }));
    EXPECT_FALSE(thread.Start([] {}));
    EXPECT_TRUE(thread.IsStarted());
    // The thread is still blocked on release, so this join must time out and leave it joinable.
    EXPECT_FALSE(thread.Join(20));
    release.Set();
    EXPECT_TRUE(thread.Join(2000));
    EXPECT_FALSE(thread.IsStarted());
    // The id stays readable after the join.
    EXPECT_EQ(thread.Id(), idInside);
    EXPECT_NE(thread.Id(), PlatThread::CurrentId());
    EXPECT_EQ(PlatThread::CurrentId(), PlatThread::MainId());  // tests run on the main thread
}

TEST(PlatThread, LowersItsPriorityAndDetaches)
{
    PlatEvent release, done(true);
    auto thread = std::make_unique<PlatThread>();
    ASSERT_TRUE(thread->Start([&] {
        release.Wait();
        done.Set();
    }));
    EXPECT_TRUE(thread->SetPriority(PlatThread::kPriorityLowest));
    thread.reset();  // detaches: the thread runs on
    // Set after the object is gone, so done can be signalled only by a thread that outlived it.
    release.Set();
    EXPECT_TRUE(done.Wait(2000));
}

}  // namespace
