#pragma once

#include <cstdint>

#include "Plat/PlatClock.h"

// Replaces every host clock source with one count of milliseconds that only
// Set and Advance move, and puts the previous sources back when it goes. The
// timer and tick count read its low 32 bits (so they wrap like the host's),
// the performance counter its microseconds, the system time a fixed date plus
// the count. One fake clock at a time.
class FakeClock {
public:
    // 2000-01-01 00:00 UTC as a file time: the system time at count 0.
    static constexpr uint64_t kFileTimeAtZero = 125911584000000000u;

    explicit FakeClock(uint64_t milliseconds = 0);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void Set(uint64_t milliseconds);
    void Advance(uint64_t milliseconds);
    uint64_t Now() const;

private:
    PlatClock::Source32 m_timer;
    PlatClock::Source32 m_tick;
    PlatClock::Source64 m_performance;
    PlatClock::Source64 m_fileTime;
};
