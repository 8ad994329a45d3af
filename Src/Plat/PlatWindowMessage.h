#pragma once

#include <cstdint>

// The window messages of the original platform that the engine's window
// procedures and input events use, by their Win32 numbers, whatever the
// host's own events are.
namespace PlatWindowMessage {

constexpr uint32_t kDestroy = 0x0002;         // WM_DESTROY
constexpr uint32_t kPaint = 0x000F;           // WM_PAINT
constexpr uint32_t kClose = 0x0010;           // WM_CLOSE
constexpr uint32_t kEraseBackground = 0x0014; // WM_ERASEBKGND
constexpr uint32_t kActivateApp = 0x001C;     // WM_ACTIVATEAPP
constexpr uint32_t kSetCursor = 0x0020;       // WM_SETCURSOR
constexpr uint32_t kKeyDown = 0x0100;         // WM_KEYDOWN
constexpr uint32_t kKeyUp = 0x0101;           // WM_KEYUP
constexpr uint32_t kChar = 0x0102;            // WM_CHAR
constexpr uint32_t kSysCommand = 0x0112;      // WM_SYSCOMMAND
constexpr uint32_t kMouseMove = 0x0200;       // WM_MOUSEMOVE
constexpr uint32_t kLeftButtonDown = 0x0201;
constexpr uint32_t kLeftButtonUp = 0x0202;
constexpr uint32_t kLeftButtonDoubleClick = 0x0203;
constexpr uint32_t kRightButtonDown = 0x0204;
constexpr uint32_t kRightButtonUp = 0x0205;
constexpr uint32_t kRightButtonDoubleClick = 0x0206;
constexpr uint32_t kMiddleButtonDown = 0x0207;
constexpr uint32_t kMiddleButtonUp = 0x0208;
constexpr uint32_t kQueryNewPalette = 0x030F; // WM_QUERYNEWPALETTE
constexpr uint32_t kPaletteChanged = 0x0311;  // WM_PALETTECHANGED
constexpr uint32_t kMciNotify = 0x03B9;       // MM_MCINOTIFY

// WM_SETCURSOR hit tests (low word of lParam).
constexpr intptr_t kHitNowhere = 0; // HTNOWHERE
constexpr intptr_t kHitClient = 1;  // HTCLIENT

// WM_SYSCOMMAND commands.
constexpr uintptr_t kScMaximize = 0xF030; // SC_MAXIMIZE

// MM_MCINOTIFY codes.
constexpr uintptr_t kMciNotifySuccessful = 1; // MCI_NOTIFY_SUCCESSFUL

} // namespace PlatWindowMessage

// One message with its pointer-sized parameters.
struct PlatMessage {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};
