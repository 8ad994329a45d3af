#pragma once

#include <cstdint>

// The window message numbers that the engine's events and window procedures
// use, whatever the host's own events are.
namespace PlatWindowMessage {
constexpr uint32_t kKeyDown = 0x100;
constexpr uint32_t kKeyUp = 0x101;
constexpr uint32_t kChar = 0x102;
constexpr uint32_t kMouseMove = 0x200;
constexpr uint32_t kLeftButtonDown = 0x201;
constexpr uint32_t kLeftButtonUp = 0x202;
constexpr uint32_t kLeftButtonDoubleClick = 0x203;
constexpr uint32_t kRightButtonDown = 0x204;
constexpr uint32_t kRightButtonUp = 0x205;
constexpr uint32_t kRightButtonDoubleClick = 0x206;
constexpr uint32_t kMiddleButtonDown = 0x207;
constexpr uint32_t kMiddleButtonUp = 0x208;
}  // namespace PlatWindowMessage
