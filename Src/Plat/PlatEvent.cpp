/*
 * Lets threads wait for one event or for any of several. One mutex guards the flags of all events
 * and one condition variable announces each Set, which is what lets WaitAny test several events in
 * one step. A woken thread tests its own events again under the lock and goes back to waiting if
 * none is set.
 */
#include "Plat/PlatEvent.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

struct Shared {
    std::mutex lock;
    std::condition_variable changed;
};

// Never destroyed: threads may still wait while static objects go away.
Shared& TheShared()
{
    static Shared* shared = new Shared;
    return *shared;
}

// Waits on the shared condition until ready() holds or the steady-clock
// deadline passes; returns whether ready() held.
template <typename Ready>
bool WaitUntil(std::unique_lock<std::mutex>& held, uint32_t timeoutMs, Ready ready)
{
    Shared& shared = TheShared();
    if (timeoutMs == PlatEvent::kInfinite) {
        shared.changed.wait(held, ready);
        return true;
    }
    // The deadline is fixed once, so wakeups meant for other events do not prolong the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    return shared.changed.wait_until(held, deadline, ready);
}

}  // namespace

PlatEvent::PlatEvent(bool manualReset, bool initiallySet) noexcept : m_manualReset(manualReset), m_set(initiallySet) {}

void PlatEvent::Set()
{
    Shared& shared = TheShared();
    {
        std::lock_guard guard(shared.lock);
        m_set = true;
    }
    // All waiters must wake: a single notification could go to a thread waiting for a different
    // event.
    shared.changed.notify_all();
}

void PlatEvent::Reset()
{
    std::lock_guard guard(TheShared().lock);
    m_set = false;
}

bool PlatEvent::IsSet() const
{
    std::lock_guard guard(TheShared().lock);
    return m_set;
}

bool PlatEvent::Wait(uint32_t timeoutMs)
{
    std::unique_lock held(TheShared().lock);
    if (!WaitUntil(held, timeoutMs, [this] { return m_set; }))
        return false;
    // Cleared under the same lock that saw it set, so one Set releases at most one waiter.
    if (!m_manualReset)
        m_set = false;
    return true;
}

int PlatEvent::WaitAny(std::span<PlatEvent* const> events, uint32_t timeoutMs)
{
    if (events.empty())
        return -1;
    int found = -1;
    // The lowest index wins: with events 1 and 3 set, found is 1 and event 3 stays set.
    const auto lowestSet = [&] {
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i]->m_set) {
                found = static_cast<int>(i);
                return true;
            }
        }
        return false;
    };
    std::unique_lock held(TheShared().lock);
    if (!WaitUntil(held, timeoutMs, lowestSet))
        return -1;
    if (!events[found]->m_manualReset)
        events[found]->m_set = false;
    return found;
}
