#pragma once

#include <cstdint>

// A mouse or keyboard event in window message numbering.
struct NInpEvent {
    // Milliseconds: the device's time stamp, or the engine clock.
    uint32_t time = 0;
    uint32_t message = 0;
    // Mouse: key flags (1 left, 2 right, 4 shift, 8 control, 0x10 middle);
    // keyboard: the scan code, or the character of a character event.
    uint32_t wParam = 0;
    // Mouse: y << 16 | x; keyboard: repeat | code << 16 | (code >= 0x80) << 24.
    uint32_t lParam = 0;
    // Mouse: logical button 0-3 (0 for moves); keyboard: the scan code.
    int32_t buttonOrKey = 0;
    uint8_t down = 0;
    uint8_t reserved[3] = {};
};
static_assert(sizeof(NInpEvent) == 24);

// A joystick event.
struct NInpJoystickEvent {
    enum Type : uint32_t {
        buttonDown = 0,
        buttonUp = 1,
        // Axes X, Y, Z, Rx, Ry, Rz are 2-7.
        axisX = 2,
        hat = 8,
        slider = 9,
    };

    uint32_t time = 0;
    uint32_t type = 0;
    int32_t index = 0;
    int32_t value = 0;
};
static_assert(sizeof(NInpJoystickEvent) == 16);

// An event as a device's pool holds it: the link word marks it in use.
template <typename Event>
struct NInpEventRecord {
    static constexpr uint32_t kInUse = 0x12345678;

    uint32_t link = kInUse;
    Event event;
};
