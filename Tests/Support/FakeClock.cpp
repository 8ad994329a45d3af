/*
 * Drives PlatClock from one atomic counter: the constructor installs four functions that read it
 * and keeps the sources they replace, which the destructor puts back.
 */
#include "Support/FakeClock.h"

#include <atomic>

namespace {

std::atomic<uint64_t> g_milliseconds{0};

uint32_t FakeMilliseconds()
{
    // The cast keeps the low 32 bits: a count of 4294967301 reads as 5.
    return static_cast<uint32_t>(g_milliseconds.load());
}

uint64_t FakeMicroseconds()
{
    return g_milliseconds.load() * 1000u;
}

uint64_t FakeFileTime()
{
    // File times count units of 100 nanoseconds, so 1 millisecond adds 10000.
    return FakeClock::kFileTimeAtZero + g_milliseconds.load() * 10000u;
}

}  // namespace

FakeClock::FakeClock(uint64_t milliseconds)
{
    // Set before the sources go in, so they never show an earlier clock's count.
    g_milliseconds = milliseconds;
    m_timer = PlatClock::SetTimerSource(FakeMilliseconds);
    m_tick = PlatClock::SetTickSource(FakeMilliseconds);
    m_performance = PlatClock::SetPerformanceSource(FakeMicroseconds);
    m_fileTime = PlatClock::SetFileTimeSource(FakeFileTime);
}

FakeClock::~FakeClock()
{
    PlatClock::SetTimerSource(m_timer);
    PlatClock::SetTickSource(m_tick);
    PlatClock::SetPerformanceSource(m_performance);
    PlatClock::SetFileTimeSource(m_fileTime);
}

void FakeClock::Set(uint64_t milliseconds)
{
    g_milliseconds = milliseconds;
}

void FakeClock::Advance(uint64_t milliseconds)
{
    g_milliseconds += milliseconds;
}

uint64_t FakeClock::Now() const
{
    return g_milliseconds.load();
}
