/*
 * Ties a device's life to the event feed and its acquired state to the pointer grab. It is
 * registered from construction to destruction, and destruction also drops a grab still held and
 * closes the joystick. Acquire and Unacquire let the base class act first, then change the grab
 * only for an exclusive mouse.
 */
#include "Plat/PlatSdlInputDevice.h"

#include <SDL.h>

#include "Plat/PlatInputFeed.h"
#include "Plat/PlatMainWindow.h"

PlatSdlInputDevice::PlatSdlInputDevice(PlatInputKind kind, SDL_Joystick* joystick, int32_t joystickId)
    : PlatInputDevice(kind, PlatInputFeed::Get().Focused()), m_joystick(joystick)
{
    PlatInputFeed::Get().Register(this, joystickId);
}

PlatSdlInputDevice::~PlatSdlInputDevice()
{
    PlatInputFeed::Get().Unregister(this);
    if (Kind() == PlatInputKind::mouse && IsExclusive() && IsAcquiredNow())
        Grab(false);
    if (m_joystick)
        SDL_JoystickClose(m_joystick);
}

uint32_t PlatSdlInputDevice::Acquire()
{
    const uint32_t result = PlatInputDevice::Acquire();
    if (result == PlatInputResult::kOk && Kind() == PlatInputKind::mouse && IsExclusive())
        Grab(true);
    return result;
}

uint32_t PlatSdlInputDevice::Unacquire()
{
    // Read before the base call, since releasing the device may clear the state this test needs.
    const bool held = Kind() == PlatInputKind::mouse && IsExclusive() && IsAcquiredNow();
    const uint32_t result = PlatInputDevice::Unacquire();
    if (held)
        Grab(false);
    return result;
}

void PlatSdlInputDevice::Grab(bool grab)
{
    PlatMainWindow* window = Window();
    if (window && window->Handle())
        PlatInputFeed::Get().RequestGrab(window->Handle(), grab);
}
