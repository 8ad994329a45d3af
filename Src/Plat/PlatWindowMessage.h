#pragma once

#include <cstdint>

// The window messages of the original platform that the engine's window
// procedures and input events use, by their Win32 numbers, whatever the
// host's own events are.
namespace PlatWindowMessage {

constexpr uint32_t kCreate = 0x0001;             // WM_CREATE
constexpr uint32_t kDestroy = 0x0002;            // WM_DESTROY
constexpr uint32_t kMove = 0x0003;               // WM_MOVE
constexpr uint32_t kSize = 0x0005;               // WM_SIZE
constexpr uint32_t kSetFocus = 0x0007;           // WM_SETFOCUS
constexpr uint32_t kKillFocus = 0x0008;          // WM_KILLFOCUS
constexpr uint32_t kEnable = 0x000A;             // WM_ENABLE
constexpr uint32_t kPaint = 0x000F;              // WM_PAINT
constexpr uint32_t kClose = 0x0010;              // WM_CLOSE
constexpr uint32_t kEraseBackground = 0x0014;    // WM_ERASEBKGND
constexpr uint32_t kActivateApp = 0x001C;        // WM_ACTIVATEAPP
constexpr uint32_t kCancelMode = 0x001F;         // WM_CANCELMODE
constexpr uint32_t kSetCursor = 0x0020;          // WM_SETCURSOR
constexpr uint32_t kGetMinMaxInfo = 0x0024;      // WM_GETMINMAXINFO
constexpr uint32_t kWindowPosChanging = 0x0046;  // WM_WINDOWPOSCHANGING
constexpr uint32_t kWindowPosChanged = 0x0047;   // WM_WINDOWPOSCHANGED
constexpr uint32_t kNotify = 0x004E;             // WM_NOTIFY
constexpr uint32_t kNcCalcSize = 0x0083;         // WM_NCCALCSIZE
constexpr uint32_t kKeyDown = 0x0100;            // WM_KEYDOWN
constexpr uint32_t kKeyUp = 0x0101;              // WM_KEYUP
constexpr uint32_t kChar = 0x0102;               // WM_CHAR
constexpr uint32_t kCommand = 0x0111;            // WM_COMMAND
constexpr uint32_t kSysCommand = 0x0112;         // WM_SYSCOMMAND
constexpr uint32_t kHScroll = 0x0114;            // WM_HSCROLL
constexpr uint32_t kVScroll = 0x0115;            // WM_VSCROLL
constexpr uint32_t kMouseMove = 0x0200;          // WM_MOUSEMOVE
constexpr uint32_t kLeftButtonDown = 0x0201;
constexpr uint32_t kLeftButtonUp = 0x0202;
constexpr uint32_t kLeftButtonDoubleClick = 0x0203;
constexpr uint32_t kRightButtonDown = 0x0204;
constexpr uint32_t kRightButtonUp = 0x0205;
constexpr uint32_t kRightButtonDoubleClick = 0x0206;
constexpr uint32_t kMiddleButtonDown = 0x0207;
constexpr uint32_t kMiddleButtonUp = 0x0208;
constexpr uint32_t kMiddleButtonDoubleClick = 0x0209;
constexpr uint32_t kQueryNewPalette = 0x030F;  // WM_QUERYNEWPALETTE
constexpr uint32_t kPaletteChanged = 0x0311;   // WM_PALETTECHANGED
constexpr uint32_t kMciNotify = 0x03B9;        // MM_MCINOTIFY

// A point in lParam: x in the low 16 bits, y in the high 16 bits, each
// signed, so that points left of or above a window arrive negative.
constexpr intptr_t PackPoint(int32_t x, int32_t y) noexcept
{
    return static_cast<intptr_t>((static_cast<uint32_t>(y) & 0xFFFFu) << 16 | (static_cast<uint32_t>(x) & 0xFFFFu));
}
constexpr int32_t PointX(intptr_t packed) noexcept
{
    return static_cast<int16_t>(packed & 0xFFFF);
}
constexpr int32_t PointY(intptr_t packed) noexcept
{
    return static_cast<int16_t>((packed >> 16) & 0xFFFF);
}

// WM_SETCURSOR hit tests (low word of lParam).
constexpr intptr_t kHitNowhere = 0;  // HTNOWHERE
constexpr intptr_t kHitClient = 1;   // HTCLIENT

// WM_SYSCOMMAND commands.
constexpr uintptr_t kScMaximize = 0xF030;  // SC_MAXIMIZE

// MM_MCINOTIFY codes.
constexpr uintptr_t kMciNotifySuccessful = 1;  // MCI_NOTIFY_SUCCESSFUL

}  // namespace PlatWindowMessage

// One message with its pointer-sized parameters.
struct PlatMessage {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};
