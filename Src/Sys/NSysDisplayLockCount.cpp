/*
 * Keeps one process-wide atomic counter, so threads can raise, lower and read it without a lock.
 */
#include "Sys/NSysDisplayLockCount.h"

#include <atomic>

namespace {
constinit std::atomic<int32_t> g_count{0};
}

void NSysDisplayLockCount::Raise() noexcept
{
    g_count.fetch_add(1);
}

void NSysDisplayLockCount::Lower() noexcept
{
    g_count.fetch_sub(1);
}

int32_t NSysDisplayLockCount::Read() noexcept
{
    return g_count.load();
}
