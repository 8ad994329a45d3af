/*
 * Loads the input library, lists the joysticks and makes the devices. Init leaves the library
 * version in m_version, and a value of 0 there makes Adopt refuse every request. The three device
 * functions go through Adopt, which creates, sets up and lists a device, while CreateJoystick
 * first picks an entry from the list Init filled.
 */
#include "Inp/NInpDXSystem.h"

#include <vector>

#include "Inp/NInpDXJoystick.h"
#include "Inp/NInpDXKeyboard.h"
#include "Inp/NInpDXMouse.h"
#include "Inp/NInpDeviceInfo.h"
#include "Inp/NInpException.h"
#include "Plat/PlatInputProvider.h"
#include "Sys/NSysLog.h"

NInpDXSystem::NInpDXSystem() = default;

NInpDXSystem::~NInpDXSystem()
{
    // The devices use the library, so they go first.
    DeleteAll();
    // Each device holds a plain reference to the provider, which would dangle if this came
    // earlier.
    m_provider.reset();
}

bool NInpDXSystem::Init()
{
    NSysLog("NORVO: Loading DirectInput...\n");
    m_provider = PlatInputProvider::Make();
    // A library that cannot be loaded is reported by returning false; the failures after this
    // point throw.
    if (!m_provider || !m_provider->Load()) {
        m_provider.reset();
        NSysLog("NORVO: Input: Couldn't load DirectInput.\n");
        return false;
    }
    if (!m_provider->HasEntryPoint())
        NInpThrowError(NInpException::cannotLoad, 0);

    // Version 5 is tried first and version 3 only if that fails; m_version follows the latest
    // attempt.
    uint32_t result = m_provider->Create(kVersion5);
    m_version = kVersion5;
    if (PlatInputResult::Failed(result)) {
        result = m_provider->Create(kVersion3);
        m_version = kVersion3;
    }
    if (PlatInputResult::Failed(result)) {
        m_version = 0;
        NInpThrowError(NInpException::library, result);
    }

    std::vector<PlatJoystickInfo> joysticks;
    result = m_provider->EnumerateJoysticks(joysticks);
    if (PlatInputResult::Failed(result)) {
        // Cleared before the throw, so that Adopt returns null if the caller carries on.
        m_version = 0;
        NInpThrowError(NInpException::cannotLoad, result);
    }
    for (const PlatJoystickInfo& joystick : joysticks) {
        auto* info = new NInpDeviceInfo;
        info->system = this;
        info->instanceName = joystick.instanceName.c_str();
        info->productName = joystick.productName.c_str();
        using Subtype = PlatJoystickInfo::Subtype;
        // At most one of these flags is true, and none for a subtype not named here.
        info->traditional = joystick.subtype == Subtype::traditional;
        info->flightStick = joystick.subtype == Subtype::flightStick;
        info->gamepad = joystick.subtype == Subtype::gamepad;
        info->rudder = joystick.subtype == Subtype::rudder;
        info->wheel = joystick.subtype == Subtype::wheel;
        info->headTracker = joystick.subtype == Subtype::headTracker;
        info->instance = joystick.instance;
        info->product = joystick.product;
        m_deviceInfos.AddTail(info);
    }
    m_initialized = true;
    return true;
}

template <class Device, typename Make>
NInpDevice* NInpDXSystem::Adopt(Make make)
{
    if (m_version == 0)
        return nullptr;
    // Owns the device until it is listed, so a false or a throw from make destroys it.
    std::unique_ptr<Device> device(new Device(*m_provider));
    device->SetSystem(this);
    if (!make(*device))
        return nullptr;
    m_devices.AddTail(device.get());
    return device.release();
}

NInpDevice* NInpDXSystem::CreateMouse(PlatMainWindow* window)
{
    return Adopt<NInpDXMouse>([window](NInpDXMouse& mouse) { return mouse.Create(window); });
}

NInpDevice* NInpDXSystem::CreateKeyboard(PlatMainWindow* window)
{
    return Adopt<NInpDXKeyboard>([window](NInpDXKeyboard& keyboard) { return keyboard.Create(window); });
}

NInpDevice* NInpDXSystem::CreateJoystick(PlatMainWindow* window, const NInpDeviceInfo* info)
{
    // Without a given info the first joystick found is used; with none found, the answer is null.
    if (!info)
        info = m_deviceInfos.IsEmpty() ? nullptr : m_deviceInfos.GetHead();
    if (!info)
        return nullptr;
    // The lambda may hold this by reference because Adopt runs it before returning.
    const PlatGuid instance = info->instance;
    return Adopt<NInpDXJoystick>(
        [window, &instance](NInpDXJoystick& joystick) { return joystick.Create(window, instance); });
}
