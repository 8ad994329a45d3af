#pragma once

#include <cstdint>
#include <memory>

#include "Inp/NInpDXDeviceLink.h"
#include "Inp/NInpKeyboard.h"
#include "Plat/PlatInputRecord.h"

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
    [[nodiscard]] bool Create(PlatMainWindow* window);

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

    PlatInputDevice* GetDevice() const noexcept { return m_device.Get(); }

private:
    PlatInputProvider& m_provider;
    NInpDXDeviceLink m_device;
    PlatMainWindow* m_window = nullptr;
};
