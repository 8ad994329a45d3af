#pragma once

#include <cstdint>

// The host clocks the engine reads. Each source can be replaced (tests install
// fakes); setting a null source restores the host's own.
class PlatClock {
public:
    using Source32 = uint32_t (*)();
    using Source64 = uint64_t (*)();

    static constexpr uint64_t kPerformanceFrequency = 1000000;

    // Milliseconds of the monotonic clock, cut to 32 bits: wraps after about 49.7 days.
    static uint32_t TimerMilliseconds();
    // The same count, replaced on its own (seeds and chat read it).
    static uint32_t TickCount();
    // Microseconds of the raw monotonic clock (kPerformanceFrequency per second).
    static uint64_t PerformanceCounter();
    // The wall clock in 100 ns units since 1 January 1601 (UTC).
    static uint64_t SystemFileTime();

    // Each returns the source it replaces.
    static Source32 SetTimerSource(Source32 source);
    static Source32 SetTickSource(Source32 source);
    static Source64 SetPerformanceSource(Source64 source);
    static Source64 SetFileTimeSource(Source64 source);

    // Counts replacements of the timer source, so that a clock built on it can
    // start again from the new source's reading.
    static uint32_t TimerGeneration();
};
