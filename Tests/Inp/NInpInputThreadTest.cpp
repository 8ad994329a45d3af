/*
 * Drives the input thread through its whole life: started on a device event, woken by that event
 * to run a callback, and stopped from outside, from inside the callback, or while the callback is
 * blocked. The callbacks report back through the events in a shared struct, and the captured log
 * tells whether the thread really ended. A last case runs the thread behind a real mouse object
 * and polls for the event it queues.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Inp/NInpDXMouse.h"
#include "Inp/NInpInputThread.h"
#include "InputFixture.h"
#include "Plat/PlatEvent.h"
#include "Support/LogCapture.h"

namespace {

constexpr uint32_t kWaitMs = 5000;
constexpr char kExiting[] = "NORVO: Input: Exiting thread.\n";

// Waits (bounded) until the log holds text.
bool LogShows(const LogCapture& log, const std::string& text)
{
    // 500 rounds of 10 ms give about 5 seconds, the same bound as kWaitMs.
    for (int i = 0; i < 500; ++i) {
        if (log.Text().find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct Calls {
    PlatEvent called;
    PlatEvent release{true};
    PlatEvent finished;
    NInpInputThread* thread = nullptr;
    bool stopReturned = false;
};

}  // namespace

TEST(NInpInputThread, ANotificationWakesTheCallbackAndAStopEndsTheThread)
{
    LogCapture log;
    auto device = std::make_shared<PlatEvent>();
    Calls calls;
    NInpInputThread thread;
    ASSERT_TRUE(thread.Start(device, [](void* user) { static_cast<Calls*>(user)->called.Set(); }, &calls));
    // A second Start on a running thread is refused. Had it replaced the callback, the waits below
    // would time out, since the empty one sets nothing.
    EXPECT_FALSE(thread.Start(device, [](void*) {}, nullptr));
    device->Set();
    EXPECT_TRUE(calls.called.Wait(kWaitMs));
    device->Set();
    EXPECT_TRUE(calls.called.Wait(kWaitMs));
    EXPECT_TRUE(thread.Stop(kWaitMs));
    EXPECT_EQ(log.Text(), kExiting);
    // Stopping again still succeeds but must not log a second exit line, hence the exact
    // comparison.
    EXPECT_TRUE(thread.Stop(kWaitMs));
    EXPECT_EQ(log.Text(), kExiting);
}

TEST(NInpInputThread, StopFromInsideTheCallbackReturnsAtOnce)
{
    LogCapture log;
    auto device = std::make_shared<PlatEvent>();
    Calls calls;
    NInpInputThread thread;
    calls.thread = &thread;
    ASSERT_TRUE(thread.Start(
        device,
        [](void* user) {
            auto* c = static_cast<Calls*>(user);
            // The result is stored before called is set, so the test thread reads it only after it
            // was written.
            c->stopReturned = c->thread->Stop(NInpInputThread::kDefaultStopMs);
            c->called.Set();
        },
        &calls));
    device->Set();
    ASSERT_TRUE(calls.called.Wait(kWaitMs));
    EXPECT_TRUE(calls.stopReturned);
    // Stop cannot wait for its own thread here, so the exit line may arrive after it has returned;
    // the log is polled instead of compared at once.
    EXPECT_TRUE(LogShows(log, kExiting));
    EXPECT_TRUE(thread.Stop(kWaitMs));
}

TEST(NInpInputThread, AThreadHeldPastTheTimeOutIsLoggedAndLeftToFinish)
{
    LogCapture log;
    // Declared outside the inner block because the callback goes on using it after the
    // NInpInputThread is destroyed.
    auto calls = std::make_shared<Calls>();
    {
        NInpInputThread thread;
        auto device = std::make_shared<PlatEvent>();
        ASSERT_TRUE(thread.Start(
            device,
            [](void* user) {
                auto* c = static_cast<Calls*>(user);
                c->called.Set();
                c->release.Wait();
                c->finished.Set();
            },
            calls.get()));
        device->Set();
        ASSERT_TRUE(calls->called.Wait(kWaitMs));
        // The callback is still blocked on release, so 20 ms run out. Stop returns true all the
        // same, and the log line is what shows the time-out.
        EXPECT_TRUE(thread.Stop(20));
        EXPECT_EQ(log.Text(), "NORVO: Input: Mouse thread unable to exit within allotted time.\n");
    }
    // The thread outlived its object; it ends cleanly once let go.
    calls->release.Set();
    EXPECT_TRUE(calls->finished.Wait(kWaitMs));
    EXPECT_TRUE(LogShows(log, kExiting));
}

TEST_F(InputFixture, TheMousesThreadReadsItAsRecordsArrive)
{
    auto* mouse = dynamic_cast<NInpDXMouse*>(system.CreateMouse(nullptr));
    ASSERT_NE(mouse, nullptr);
    ASSERT_TRUE(mouse->Acquire());
    ASSERT_TRUE(mouse->StartThread(nullptr, nullptr));
    DeviceOf(PlatInputKind::mouse).Add(PlatInputLayout::kMouseButton0, 0x80);
    NInpEvent event;
    bool got = false;
    // The record is read on the other thread, so the event is polled for, again for about 5
    // seconds at most.
    for (int i = 0; i < 500 && !got; ++i) {
        got = mouse->GetEvent(&event);
        if (!got)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(event.message, 0x201u);
    EXPECT_TRUE(mouse->StopThread(kWaitMs));
}
