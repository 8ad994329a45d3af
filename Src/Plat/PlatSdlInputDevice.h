#pragma once

#include <cstdint>

#include "Plat/PlatInputDevice.h"

struct _SDL_Joystick;

// A device that the SDL event pump feeds (through PlatInputFeed): it is
// registered with the feed for its life, holds its joystick open, and grabs
// the pointer while it is an exclusive, acquired mouse.
class PlatSdlInputDevice : public PlatInputDevice {
public:
    // joystick: an open SDL joystick that the device closes; null otherwise.
    PlatSdlInputDevice(PlatInputKind kind, _SDL_Joystick* joystick, int32_t joystickId);
    ~PlatSdlInputDevice() override;

    uint32_t Acquire() override;
    uint32_t Unacquire() override;

private:
    void Grab(bool grab);

    _SDL_Joystick* m_joystick;
};
