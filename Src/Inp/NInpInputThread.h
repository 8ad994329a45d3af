#pragma once

#include <cstdint>
#include <memory>

#include "Plat/PlatEvent.h"
#include "Plat/PlatThread.h"

// A thread that calls back whenever a device's notification event is set,
// so that the device is read at the device's rate, not the frame rate. The
// events and the callback live in a block that the thread body shares, so a
// thread that outlives its object touches no freed memory.
class NInpInputThread {
public:
    using Callback = void (*)(void* user);
    static constexpr uint32_t kDefaultStopMs = 10000;

    NInpInputThread() = default;
    // Stops the thread, waiting up to kDefaultStopMs.
    ~NInpInputThread();
    NInpInputThread(const NInpInputThread&) = delete;
    NInpInputThread& operator=(const NInpInputThread&) = delete;

    // Starts the thread at the highest priority the host allows; false when
    // one runs already or the host refuses.
    [[nodiscard]] bool Start(std::shared_ptr<PlatEvent> deviceEvent, Callback callback, void* user);
    // Signals the stop and waits up to milliseconds for the thread to end; a
    // thread still running then is logged and left to finish on its own.
    // Called on the thread itself (from the callback) it only signals. True.
    [[nodiscard]] bool Stop(uint32_t milliseconds);
    bool IsStarted() const { return m_thread.IsStarted(); }

private:
    struct Shared {
        std::shared_ptr<PlatEvent> deviceEvent;
        PlatEvent stop;
        Callback callback = nullptr;
        void* user = nullptr;
    };

    static void Body(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> m_shared;
    PlatThread m_thread;
};
