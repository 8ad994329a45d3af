#pragma once

#include <cstddef>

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
    // The devices in list order; a system without them has none.
    virtual size_t GetDeviceCount() const { return 0; }
    virtual NSysInputDeviceSeam* GetDevice(size_t) const { return nullptr; }
};
