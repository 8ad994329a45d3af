#include "Sys/NSysRand.h"

#include <atomic>

namespace {

// The linear congruential sequence of the C runtime's rand(): the state steps
// by 214013 * state + 2531011 and a draw is bits 16-30 of the new state.
constexpr uint32_t kMultiplier = 214013;
constexpr uint32_t kIncrement = 2531011;

constinit std::atomic<uint32_t> g_state{1};
constinit std::atomic<NSysRandSource> g_source{nullptr};

int32_t BuiltInDraw()
{
    uint32_t state = g_state.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        next = state * kMultiplier + kIncrement;
    } while (!g_state.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return static_cast<int32_t>((next >> 16) & 0x7FFF);
}

}  // namespace

int32_t NSysRand()
{
    if (NSysRandSource source = g_source.load())
        return source();
    return BuiltInDraw();
}

void NSysSeedRand(uint32_t seed)
{
    g_state.store(seed, std::memory_order_relaxed);
}

NSysRandSource NSysSetRandSource(NSysRandSource source)
{
    return g_source.exchange(source);
}
