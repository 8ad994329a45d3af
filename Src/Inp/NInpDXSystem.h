#pragma once

#include <cstdint>
#include <memory>

#include "Inp/NInpSystem.h"

class PlatInputProvider;

// The input system on the platform's input library (PlatInputProvider):
// made by class record, it loads the library, lists the joysticks and makes
// the devices. Deleting it deletes the devices, then ends the library.
class NInpDXSystem : public NInpSystem {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NInpDXSystem, NInpSystem);

    static constexpr uint32_t kVersion5 = 0x500;
    static constexpr uint32_t kVersion3 = 0x300;

    NInpDXSystem();
    ~NInpDXSystem() override;

    // False (logged) when the library cannot be loaded; throws NInpException
    // when it lacks its entry (code 3), refuses both versions (code 2) or
    // cannot list the joysticks (code 3).
    bool Init() override;
    // Each throws NInpException when the device cannot be made; null before
    // a successful Init.
    NInpDevice* CreateMouse(PlatMainWindow* window) override;
    NInpDevice* CreateKeyboard(PlatMainWindow* window) override;
    // Null also when the joystick refuses its axis range.
    NInpDevice* CreateJoystick(PlatMainWindow* window, const NInpDeviceInfo* info) override;

    uint32_t GetVersion() const noexcept { return m_version; }

private:
    // Appends a device that Create made ready, else deletes it.
    template <class Device, typename Make>
    NInpDevice* Adopt(Make make);

    std::unique_ptr<PlatInputProvider> m_provider;
    uint32_t m_version = 0;
};
