#include "Sys/NSysGetTime.h"

#include <atomic>
#include <mutex>

#include "Plat/PlatClock.h"

namespace {

// No timer generation is this large: the clock starts on the first reading.
constexpr uint64_t kNotStarted = ~uint64_t{0};

// The latest timer reading with the wraps seen so far in its high word. Read,
// compared and replaced in one step, so that two threads never both count
// one wrap, nor count one for a reading older than the stored one.
constinit std::atomic<uint64_t> g_extended{0};
constinit std::atomic<uint64_t> g_base{0};
constinit std::atomic<uint64_t> g_generation{kNotStarted};
constinit std::mutex g_startLock;

void StartAt(uint64_t generation)
{
    std::lock_guard hold(g_startLock);
    if (g_generation.load() == generation)
        return;
    const uint32_t reading = PlatClock::TimerMilliseconds();
    g_base = reading;
    g_extended = reading;
    g_generation = generation;
}

}  // namespace

uint64_t NSysGetTime()
{
    const uint64_t generation = PlatClock::TimerGeneration();
    if (g_generation.load() != generation)
        StartAt(generation);

    uint64_t last = g_extended.load();
    for (;;) {
        // Read after loading the stored reading, so that a steady timer is
        // never behind it unless it wrapped.
        const uint32_t reading = PlatClock::TimerMilliseconds();
        uint64_t next = (last & ~uint64_t{0xFFFFFFFF}) | reading;
        if (reading < static_cast<uint32_t>(last))
            next += uint64_t{1} << 32;
        if (g_extended.compare_exchange_weak(last, next))
            return next - g_base.load();
    }
}
