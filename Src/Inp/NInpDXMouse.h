#pragma once

#include <cstdint>
#include <memory>

#include "Inp/NInpDXDeviceLink.h"
#include "Inp/NInpInputThread.h"
#include "Inp/NInpMouse.h"
#include "Plat/PlatInputRecord.h"
#include "Sys/NSysThreadedMouseSeam.h"

class PlatEvent;
class PlatInputDevice;
class PlatInputProvider;
class PlatMainWindow;

// The system mouse through the platform's input library: a 256-record
// buffer with a notification event, and an input thread that reads the
// buffer as soon as records arrive, so the cursor follows the mouse even
// while the main thread is busy.
class NInpDXMouse : public NInpMouse, public NSysThreadedMouseSeam {
public:
    NSYS_DECLARE_CLASS(NInpDXMouse, NInpMouse);

    static constexpr uint32_t kBufferSize = 256;

    // The provider outlives the mouse (its system deletes devices first).
    explicit NInpDXMouse(PlatInputProvider& provider);
    // Stops the thread (10 s at most), then lets go of the device.
    ~NInpDXMouse() override;

    // Makes the device for the window; throws NInpException on failure. True.
    [[nodiscard]] bool Create(PlatMainWindow* window);

    // Stores the flag and applies it to the device, keeping its acquisition;
    // throws NInpException on failure.
    void SetExclusive(bool exclusive) override;
    bool IsAcquired() override;
    // Acquiring and unacquiring both reset the mouse (events of the old
    // acquisition go).
    bool Acquire() override;
    bool Unacquire() override;
    // Turns the buffered records into events; false when none were read.
    bool ReadBuffered() override;

    // Starts the input thread; a null callback reads the mouse with user
    // ignored (the mouse is passed).
    [[nodiscard]] bool StartThread(NInpInputThread::Callback callback, void* user);
    [[nodiscard]] bool StartThread(Callback callback) override;
    [[nodiscard]] bool StopThread(uint32_t milliseconds);
    // Waits up to 10 s.
    void StopThread() override;

    PlatInputDevice* GetDevice() const noexcept { return m_device.Get(); }

protected:
    uint32_t ModifierFlags() override;

private:
    static void ReadCallback(void* mouse);
    static void SeamCallback(void* mouse);
    // Reads up to 256 records, re-acquiring once when input was lost; the
    // count read, 0 on failure.
    uint32_t ReadRecords(PlatInputRecord* records);
    void ApplyRecord(const PlatInputRecord& record);

    PlatInputProvider& m_provider;
    NInpDXDeviceLink m_device;
    PlatMainWindow* m_window = nullptr;
    Callback m_seamCallback = nullptr;
    // Last member: it stops the thread before the rest goes.
    NInpInputThread m_thread;
};
