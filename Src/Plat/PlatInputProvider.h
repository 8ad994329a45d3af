#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Plat/PlatGuid.h"
#include "Plat/PlatInputDevice.h"
#include "Plat/PlatRect.h"

class PlatMainWindow;

// An attached joystick as the input library lists it.
struct PlatJoystickInfo {
    enum class Subtype { traditional, flightStick, gamepad, rudder, wheel, headTracker };

    std::string instanceName;
    std::string productName;
    Subtype subtype = Subtype::traditional;
    PlatGuid instance;
    PlatGuid product;
};

// The input library: loaded at run time, made for a version, it lists the
// joysticks and makes devices. It also answers what the engine would ask the
// window system: the pointer in client coordinates, the client area and the
// modifier keys. The program's library is SDL's (PlatSdlInputProvider); tests
// install their own maker with SetFactory.
class PlatInputProvider {
public:
    using Factory = std::function<std::unique_ptr<PlatInputProvider>()>;

    virtual ~PlatInputProvider() = default;

    // False when the library cannot be loaded.
    virtual bool Load() = 0;
    // False when the library lacks its entry point.
    virtual bool HasEntryPoint() = 0;
    // Makes the library's object for a version (0x500, 0x300); a result.
    virtual uint32_t Create(uint32_t version) = 0;
    virtual uint32_t EnumerateJoysticks(std::vector<PlatJoystickInfo>& out) = 0;
    // A device of kind (a joystick by its instance identifier); a result.
    virtual uint32_t CreateDevice(PlatInputKind kind, const PlatGuid* instance,
                                  std::unique_ptr<PlatInputDevice>& out) = 0;

    // The pointer in the window's client coordinates (any thread).
    virtual void CursorPosition(int32_t& x, int32_t& y) = 0;
    // The client area that the pointer moves in, from 0, 0.
    virtual PlatRect ClientRect(PlatMainWindow* window) = 0;
    // 4 while a shift key is down, 8 while a control key is (any thread).
    virtual uint32_t ModifierFlags() = 0;
    virtual bool ButtonsSwapped() = 0;

    // A new library from the installed maker (SDL's by default).
    static std::unique_ptr<PlatInputProvider> Make();
    // Installs a maker (empty: SDL's); returns the one it replaces.
    static Factory SetFactory(Factory factory);
};
