#pragma once

#include <cstdint>

#include "Inp/NInpDevice.h"
#include "Sys/NSysInputSystemSeam.h"
#include "Sys/NSysList.h"
#include "Sys/NSysObject.h"

struct NInpDeviceInfo;

// The input system: the joysticks it found and the devices it made, which
// it owns. Main thread only.
class NInpSystem : public NSysObject, public NSysInputSystemSeam {
public:
    NSYS_DECLARE_CLASS(NInpSystem, NSysObject);

    NInpSystem() = default;
    ~NInpSystem() override;

    bool Init() override { return false; }
    NInpDevice* CreateMouse(PlatMainWindow* window) override = 0;
    NInpDevice* CreateKeyboard(PlatMainWindow* window) override = 0;
    // Null info: the first joystick found. Null when there is none.
    virtual NInpDevice* CreateJoystick(PlatMainWindow* window, const NInpDeviceInfo* info) = 0;
    // Deletes a device of the system; null is accepted. True.
    virtual bool RemoveDevice(NInpDevice* device);

    int32_t DeviceCount() override { return m_devices.GetCount(); }
    NSysInputDeviceSeam* DeviceAt(int32_t index) override;

    bool IsInitialized() const noexcept { return m_initialized; }
    int32_t DeviceInfoCount() const noexcept { return m_deviceInfos.GetCount(); }
    const NInpDeviceInfo* DeviceInfoAt(int32_t index) const;

protected:
    // Deletes every device and every joystick record.
    void DeleteAll() noexcept;

    bool m_initialized = false;
    NSysList<NInpDeviceInfo*> m_deviceInfos;
    NSysList<NInpDevice*> m_devices;
};
