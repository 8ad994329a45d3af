#pragma once

#include "Plat/PlatGuid.h"
#include "Sys/NSysString.h"

class NInpSystem;

// One joystick that the input system found attached.
struct NInpDeviceInfo {
    NInpSystem* system = nullptr;
    NSysString instanceName;
    NSysString productName;
    // From the device's subtype; exactly one is set.
    bool traditional = false;
    bool flightStick = false;
    bool gamepad = false;
    bool rudder = false;
    bool wheel = false;
    bool headTracker = false;
    PlatGuid instance;
    PlatGuid product;
};
