#pragma once

#include <cstdint>

// One buffered change of an input device: where in the device's state it
// happened (the byte offset of the axis, button or key), the new value, the
// clock's milliseconds when it happened and its place in the device's order.
struct PlatInputRecord {
    uint32_t offset = 0;
    uint32_t data = 0;
    uint32_t time = 0;
    uint32_t sequence = 0;
};

// The answers of the input devices, in the numbers the engine's error table
// knows. Results with the top bit set are failures.
namespace PlatInputResult {
constexpr uint32_t kOk = 0;
// More records arrived than the buffer holds; the records read are valid.
constexpr uint32_t kBufferOverflow = 1;
constexpr uint32_t kPending = 0x8000000A;
constexpr uint32_t kGeneric = 0x80004005;
constexpr uint32_t kNotFound = 0x80070002;
// Acquiring for the foreground while the window has no focus.
constexpr uint32_t kAccessDenied = 0x80070005;
constexpr uint32_t kNotAcquired = 0x8007000C;
constexpr uint32_t kInputLost = 0x8007001E;
constexpr uint32_t kInvalidArgument = 0x80070057;

constexpr bool Failed(uint32_t result) noexcept
{
    return (result & 0x80000000u) != 0;
}
}  // namespace PlatInputResult

// The device kinds and their state layouts (the byte offsets that records name).
enum class PlatInputKind { mouse, keyboard, joystick };

namespace PlatInputLayout {
constexpr uint32_t kMouseStateSize = 16;
constexpr uint32_t kMouseX = 0;
constexpr uint32_t kMouseY = 4;
constexpr uint32_t kMouseWheel = 8;
// Buttons 0-3 at 12-15.
constexpr uint32_t kMouseButton0 = 12;

constexpr uint32_t kKeyboardStateSize = 256;

// Axes X, Y, Z, Rx, Ry, Rz at 0-20, the two sliders at 24 and 28, the four
// hats at 32-44 and the buttons from 48: 32 in the standard state, 128 in the
// extended one, which then holds 24 further 32-bit values from 176.
constexpr uint32_t kJoystickStateSize = 80;
constexpr uint32_t kJoystickExtendedStateSize = 272;
constexpr uint32_t kJoystickSlider0 = 24;
constexpr uint32_t kJoystickHat0 = 32;
constexpr uint32_t kJoystickButton0 = 48;
constexpr uint32_t kJoystickExtendedValues = 176;
// A hat that points nowhere.
constexpr uint32_t kHatCentred = 0xFFFFFFFF;
}  // namespace PlatInputLayout
