/*
 * Runs a body on a std::thread, with a small State held by shared_ptr on both sides so that the
 * thread can go on using it after the object is gone. Start returns only after the new thread has
 * stored its id and set the started event. Join waits on the finished event before it touches the
 * std::thread.
 */
#include "Plat/PlatThread.h"

#include <algorithm>
#include <atomic>
#include <system_error>

#include <sys/resource.h>
#include <unistd.h>

struct PlatThread::State {
    PlatEvent started;
    PlatEvent finished{true};
    std::atomic<uint32_t> id{0};
};

namespace {

// The host's nice value for a priority: -20 (highest) to 19 (lowest).
int NiceFor(int priority)
{
    // A higher priority gives a lower nice value: 1 becomes -5, -2 becomes 10, and 15 gives -75,
    // clamped to -20.
    return std::clamp(-priority * 5, -20, 19);
}

bool ApplyPriority(uint32_t id, int priority)
{
    // On Linux, PRIO_PROCESS with a thread id changes that thread alone.
    return setpriority(PRIO_PROCESS, id, NiceFor(priority)) == 0;
}

}  // namespace

PlatThread::~PlatThread()
{
    Detach();
}

bool PlatThread::Start(std::function<void()> body)
{
    if (m_thread.joinable())
        return false;
    auto state = std::make_shared<State>();
    try {
        m_thread = std::thread([state, body = std::move(body)] {
            state->id = CurrentId();
            state->started.Set();
            body();
            state->finished.Set();
        });
    } catch (const std::system_error&) {
        return false;
    }
    state->started.Wait();
    m_state = std::move(state);
    return true;
}

bool PlatThread::Join(uint32_t timeoutMs)
{
    if (!m_thread.joinable())
        return true;
    // std::thread::join takes no timeout, so the event bounds the wait; after a timeout the thread
    // stays joinable and Join may be called again.
    if (!m_state->finished.Wait(timeoutMs))
        return false;
    m_thread.join();
    return true;
}

void PlatThread::Detach()
{
    // m_state is kept, so Id still answers after a detach.
    if (m_thread.joinable())
        m_thread.detach();
}

uint32_t PlatThread::Id() const
{
    return m_state ? m_state->id.load() : 0;
}

bool PlatThread::SetPriority(int priority)
{
    return m_state && ApplyPriority(m_state->id, priority);
}

uint32_t PlatThread::CurrentId()
{
    thread_local const uint32_t id = static_cast<uint32_t>(gettid());
    return id;
}

uint32_t PlatThread::MainId()
{
    // The host gives the first thread the process id.
    return static_cast<uint32_t>(getpid());
}

bool PlatThread::SetCurrentPriority(int priority)
{
    return ApplyPriority(CurrentId(), priority);
}
