#pragma once

#include <cstdint>
#include <memory>

#include "Inp/NInpKeyboard.h"
#include "Plat/PlatInputRecord.h"

class PlatEvent;
class PlatInputDevice;
class PlatInputProvider;
class PlatMainWindow;

// The system keyboard through the platform's input library, with a
// 256-record buffer, read by the message pump on the main thread.
class NInpDXKeyboard : public NInpKeyboard {
public:
    NSYS_DECLARE_CLASS(NInpDXKeyboard, NInpKeyboard);

    static constexpr uint32_t kBufferSize = 256;

    explicit NInpDXKeyboard(PlatInputProvider& provider);
    ~NInpDXKeyboard() override;

    // Makes the device for the window (non-exclusive, foreground); throws
    // NInpException on failure. True.
    bool Create(PlatMainWindow* window);

    bool IsAcquired() override;
    // A successful acquire also lets go of every key that the device now
    // reports up, so a key released while another window had focus does not
    // stay down.
    bool Acquire() override;
    bool Unacquire() override;
    bool ReadBuffered() override;
    // The immediate state: each key's down bit alone.
    bool ReadState() override;
    // Resynchronises: the keyboard reset, the device's waiting records
    // dropped, the immediate state read.
    void Reset() override;
    bool HasPendingData() override;

    PlatInputDevice* GetDevice() const noexcept { return m_device.get(); }

private:
    // The immediate state into buffer, re-acquiring once when input was lost.
    uint32_t GetState(uint8_t (&buffer)[kKeys]);

    PlatInputProvider& m_provider;
    std::unique_ptr<PlatInputDevice> m_device;
    std::shared_ptr<PlatEvent> m_event;
    PlatMainWindow* m_window = nullptr;
    bool m_acquired = false;
};
