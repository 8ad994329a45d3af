#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "Plat/PlatEvent.h"

// A thread of the program. Dropping a PlatThread that still runs detaches it,
// as closing a thread handle leaves the thread running.
class PlatThread {
public:
    static constexpr uint32_t kInfinite = PlatEvent::kInfinite;

    // Priorities in the original platform's numbers; the host applies them as
    // far as it lets us (raising usually needs privileges).
    static constexpr int kPriorityIdle = -15;
    static constexpr int kPriorityLowest = -2;
    static constexpr int kPriorityBelowNormal = -1;
    static constexpr int kPriorityNormal = 0;
    static constexpr int kPriorityAboveNormal = 1;
    static constexpr int kPriorityHighest = 2;
    static constexpr int kPriorityTimeCritical = 15;

    PlatThread() = default;
    ~PlatThread();
    PlatThread(const PlatThread&) = delete;
    PlatThread& operator=(const PlatThread&) = delete;

    // Runs body on a new thread; returns once the thread has its id. False when
    // this object already holds a thread or the host refuses a new one.
    bool Start(std::function<void()> body);
    // True once the thread has ended (it is then joined) or when there is no
    // thread; false when timeoutMs passes first.
    bool Join(uint32_t timeoutMs = kInfinite);
    void Detach();
    bool IsStarted() const { return m_thread.joinable(); }
    // The id of the thread, 0 before Start.
    uint32_t Id() const;
    // Best effort: false when the host refuses.
    bool SetPriority(int priority);

    static uint32_t CurrentId();
    static uint32_t MainId();
    static bool SetCurrentPriority(int priority);

private:
    struct State;
    std::thread m_thread;
    std::shared_ptr<State> m_state;
};
