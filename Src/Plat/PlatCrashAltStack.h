#pragma once

#include <cstddef>

// An alternate signal stack for the calling thread, so that the crash
// handler can run even when the thread's own stack has overflowed. The
// main thread gets one from PlatCrashHandler::Install; other threads make
// one at their start and let it go on the same thread before they end.
class PlatCrashAltStack {
public:
    // Generous: the sanitizers enlarge frames, and the stack walk and the
    // report buffer live on this stack.
    static constexpr size_t kSize = 256 * 1024;

    PlatCrashAltStack();
    PlatCrashAltStack(const PlatCrashAltStack&) = delete;
    PlatCrashAltStack& operator=(const PlatCrashAltStack&) = delete;
    // Puts back the stack the thread had before.
    ~PlatCrashAltStack();

    // False when the stack could not be made or registered.
    bool Active() const noexcept { return m_memory != nullptr; }

private:
    void* m_memory = nullptr;
    // The thread's previous registration.
    void* m_previousBase = nullptr;
    size_t m_previousSize = 0;
    int m_previousFlags = 0;
};
