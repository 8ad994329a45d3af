/*
 * Owns the devices and the joystick descriptions and deletes both with the system. Lookups by
 * index walk a list from its head, so removing a device shifts the index of those behind it.
 */
#include "Inp/NInpSystem.h"

#include "Inp/NInpDevice.h"
#include "Inp/NInpDeviceInfo.h"

NInpSystem::~NInpSystem()
{
    // Members of a derived system are gone by now; if its devices need them, its own destructor
    // must call DeleteAll earlier.
    DeleteAll();
}

void NInpSystem::DeleteAll() noexcept
{
    while (!m_deviceInfos.IsEmpty())
        delete m_deviceInfos.RemoveHead();
    while (!m_devices.IsEmpty())
        delete m_devices.RemoveHead();
}

bool NInpSystem::RemoveDevice(NInpDevice* device)
{
    if (!device)
        return true;
    for (auto pos = m_devices.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the position to remove is kept here.
        auto current = pos;
        if (m_devices.GetNext(pos) == device) {
            m_devices.RemoveAt(current);
            break;
        }
    }
    // Reached for a device outside the list as well, which is deleted all the same.
    delete device;
    return true;
}

NSysInputDeviceSeam* NInpSystem::DeviceAt(int32_t index)
{
    int32_t i = 0;
    for (auto pos = m_devices.GetHeadPosition(); pos; ++i) {
        NInpDevice* device = m_devices.GetNext(pos);
        if (i == index)
            return device;
    }
    // A negative index matches no entry and ends here too.
    return nullptr;
}

const NInpDeviceInfo* NInpSystem::DeviceInfoAt(int32_t index) const
{
    int32_t i = 0;
    for (auto pos = m_deviceInfos.GetHeadPosition(); pos; ++i) {
        const NInpDeviceInfo* info = m_deviceInfos.GetNext(pos);
        if (i == index)
            return info;
    }
    return nullptr;
}
