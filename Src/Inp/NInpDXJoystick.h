#pragma once

#include <cstdint>
#include <memory>

#include "Inp/NInpDXDeviceLink.h"
#include "Inp/NInpJoystick.h"
#include "Plat/PlatGuid.h"
#include "Plat/PlatInputRecord.h"

class PlatEvent;
class PlatInputDevice;
class PlatInputProvider;
class PlatMainWindow;

// A joystick through the platform's input library, read on the main thread.
// Its X and Y axes report -1000..1000 unless SetAxisRange says otherwise.
class NInpDXJoystick : public NInpJoystick {
public:
    NSYS_DECLARE_CLASS(NInpDXJoystick, NInpJoystick);

    static constexpr uint32_t kBufferSize = 256;
    static constexpr int32_t kDefaultRange = 1000;

    explicit NInpDXJoystick(PlatInputProvider& provider);
    ~NInpDXJoystick() override;

    // Makes the device of the instance (exclusive, foreground); false when
    // the X and Y range is refused; throws NInpException on other failures.
    [[nodiscard]] bool Create(PlatMainWindow* window, const PlatGuid& instance);

    // False for an empty range or when X and Y refuse it; the device is
    // acquired again either way.
    bool SetAxisRange(int32_t minimum, int32_t maximum) override;
    // Throws NInpException on failure.
    void SetExclusive(bool exclusive) override;
    bool IsAcquired() override;
    bool Acquire() override;
    bool Unacquire() override;
    bool ReadBuffered() override;
    bool ReadState() override;

    bool HasExtended() const noexcept { return m_extended; }
    PlatInputDevice* GetDevice() const noexcept { return m_device.Get(); }

private:
    uint32_t StateSize() const noexcept;
    void ApplyRecord(const PlatInputRecord& record);

    PlatInputProvider& m_provider;
    NInpDXDeviceLink m_device;
    bool m_extended = false;
    PlatMainWindow* m_window = nullptr;
};
