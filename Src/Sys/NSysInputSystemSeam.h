#pragma once

#include <cstdint>

class NSysInputDeviceSeam;
class NSysObject;
class PlatMainWindow;

// What the application frame needs of the input system. The devices belong
// to the system: deleting it ends them (and the mouse's input thread).
class NSysInputSystemSeam {
public:
    virtual ~NSysInputSystemSeam() = default;

    virtual bool Init() = 0;
    // Null when the device cannot be made.
    virtual NSysObject* CreateMouse(PlatMainWindow* window) = 0;
    virtual NSysObject* CreateKeyboard(PlatMainWindow* window) = 0;
    // The devices made so far, in the order made; null outside 0..count-1.
    virtual int32_t DeviceCount() = 0;
    virtual NSysInputDeviceSeam* DeviceAt(int32_t index) = 0;
};
