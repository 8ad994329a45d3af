#pragma once

#include "Sys/NSysInputSystemSeam.h"
#include "Sys/NSysObject.h"

// An input system whose mouse and keyboard are FakeHandles, or a
// FakeThreadedMouse when the behaviour asks for one.
class FakeInputSystem : public NSysObject, public NSysInputSystemSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeInputSystem, NSysObject);
    ~FakeInputSystem() override;

    bool Init() override;
    NSysObject* CreateMouse(PlatMainWindow* window) override;
    NSysObject* CreateKeyboard(PlatMainWindow* window) override;
    // The mouse, then the keyboard, as far as each is a device.
    int32_t DeviceCount() override;
    NSysInputDeviceSeam* DeviceAt(int32_t index) override;

private:
    NSysObject* m_mouse = nullptr;
    NSysObject* m_keyboard = nullptr;
};
