/*
 * Serves the engine's time readings through four replaceable function pointers, each starting at a
 * host clock function. Readers load a pointer and call it; setters swap it atomically, so a source
 * can change while other threads read. Replacing the timer source also advances a generation
 * count; the other three leave it alone.
 */
#include "Plat/PlatClock.h"

#include <atomic>

#include <time.h>

namespace {

uint64_t ReadNanoseconds(clockid_t clock)
{
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

uint32_t HostMilliseconds()
{
    // The cut to 32 bits makes the count start again at 0 after 4294967295. Unsigned subtraction
    // of two readings still gives the right interval across one wrap.
    return static_cast<uint32_t>(ReadNanoseconds(CLOCK_MONOTONIC) / 1000000u);
}

uint64_t HostMicroseconds()
{
    // The raw clock is not slewed by time adjustments, unlike the one behind HostMilliseconds, so
    // the two can drift apart.
    return ReadNanoseconds(CLOCK_MONOTONIC_RAW) / 1000u;
}

uint64_t HostFileTime()
{
    // 100 ns units between 1601-01-01 and 1970-01-01.
    constexpr uint64_t kUnixEpoch = 116444736000000000u;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // One second is 10000000 units: a Unix time of 1 s gives 116444736010000000.
    return kUnixEpoch + static_cast<uint64_t>(now.tv_sec) * 10000000u + static_cast<uint64_t>(now.tv_nsec) / 100u;
}

// Constant-initialised, so they hold the host sources before any static
// constructor reads the time.
std::atomic<PlatClock::Source32> g_timer{HostMilliseconds};
std::atomic<PlatClock::Source32> g_tick{HostMilliseconds};
std::atomic<PlatClock::Source64> g_performance{HostMicroseconds};
std::atomic<PlatClock::Source64> g_fileTime{HostFileTime};
std::atomic<uint32_t> g_timerGeneration{0};

template <typename Source>
Source Replace(std::atomic<Source>& slot, Source source, Source host)
{
    // The slot never holds null, so readers call it without a test. The exchange hands back the
    // old source in the same step, ready to be set again later.
    return slot.exchange(source ? source : host);
}

}  // namespace

uint32_t PlatClock::TimerMilliseconds()
{
    return g_timer.load(std::memory_order_acquire)();
}

uint32_t PlatClock::TickCount()
{
    return g_tick.load(std::memory_order_acquire)();
}

uint64_t PlatClock::PerformanceCounter()
{
    return g_performance.load(std::memory_order_acquire)();
}

uint64_t PlatClock::SystemFileTime()
{
    return g_fileTime.load(std::memory_order_acquire)();
}

PlatClock::Source32 PlatClock::SetTimerSource(Source32 source)
{
    const Source32 previous = Replace(g_timer, source, HostMilliseconds);
    // Counted after the swap, so whoever sees the new generation also reads from the new source.
    g_timerGeneration.fetch_add(1);
    return previous;
}

PlatClock::Source32 PlatClock::SetTickSource(Source32 source)
{
    return Replace(g_tick, source, HostMilliseconds);
}

PlatClock::Source64 PlatClock::SetPerformanceSource(Source64 source)
{
    return Replace(g_performance, source, HostMicroseconds);
}

PlatClock::Source64 PlatClock::SetFileTimeSource(Source64 source)
{
    return Replace(g_fileTime, source, HostFileTime);
}

uint32_t PlatClock::TimerGeneration()
{
    return g_timerGeneration.load();
}
