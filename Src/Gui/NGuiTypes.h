#pragma once

#include <cstdint>

#include "Gfx/NGfxRect.h"

class NGuiWindow;

// The style bits, position flags and records that windows and the window
// manager share, by the values the original platform gave them.
namespace NGuiStyle {
constexpr uint32_t kVisible = 0x10000000;   // WS_VISIBLE
constexpr uint32_t kDisabled = 0x08000000;  // WS_DISABLED
constexpr uint32_t kBorder = 0x00800000;    // WS_BORDER
constexpr uint32_t kTabStop = 0x00010000;   // WS_TABSTOP
constexpr uint32_t kExTransparent = 0x20;   // WS_EX_TRANSPARENT
constexpr uint32_t kButtonNotify = 0x4000;  // BS_NOTIFY
}  // namespace NGuiStyle

namespace NGuiSwp {
constexpr uint32_t kNoSize = 0x1;
constexpr uint32_t kNoMove = 0x2;
constexpr uint32_t kNoZOrder = 0x4;
constexpr uint32_t kNoRedraw = 0x8;
constexpr uint32_t kFrameChanged = 0x20;
constexpr uint32_t kShowWindow = 0x40;
constexpr uint32_t kHideWindow = 0x80;
constexpr uint32_t kNoSendChanging = 0x400;
}  // namespace NGuiSwp

// The GUI's own message numbers.
namespace NGuiMessage {
constexpr uint32_t kButtonClick = 0x00F5;  // BM_CLICK
}  // namespace NGuiMessage

// WM_COMMAND and WM_NOTIFY codes.
namespace NGuiNotify {
constexpr uint32_t kClicked = 0;
constexpr uint32_t kDoubleClicked = 5;
constexpr uint32_t kSetFocus = 6;
constexpr uint32_t kKillFocus = 7;
}  // namespace NGuiNotify

// Where SetWindowPos puts a window among its siblings: in front of all,
// behind all, or just in front of a named sibling.
struct NGuiInsertAfter {
    enum class Kind { kTop, kBottom, kAfter };
    Kind kind = Kind::kTop;
    NGuiWindow* window = nullptr;

    static NGuiInsertAfter Top() noexcept { return {}; }
    static NGuiInsertAfter Bottom() noexcept { return {Kind::kBottom, nullptr}; }
    static NGuiInsertAfter After(NGuiWindow* sibling) noexcept { return {Kind::kAfter, sibling}; }
};

// lParam of WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
struct NGuiWindowPos {
    NGuiWindow* window = nullptr;
    NGuiInsertAfter insertAfter;
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    uint32_t flags = 0;
};

// wParam of WM_GETMINMAXINFO.
struct NGuiSizePair {
    int32_t cx = 0;
    int32_t cy = 0;
};

// lParam of WM_NCCALCSIZE: the window takes the first rectangle as its
// window rectangle and the third as its client rectangle.
struct NGuiNcCalcSize {
    NGfxRect rects[3];
    NGuiWindowPos* position = nullptr;
};

// lParam of WM_NOTIFY; other is the window that lost or gets the focus.
struct NGuiNotifyHeader {
    NGuiWindow* sender = nullptr;
    int32_t id = 0;
    uint32_t code = 0;
};
struct NGuiNotifyFocus {
    NGuiNotifyHeader header;
    NGuiWindow* other = nullptr;
};

// lParam of WM_CREATE.
struct NGuiCreateRecord {
    uintptr_t reserved = 0;
    NGuiWindow* parent = nullptr;
    int32_t cy = 0;
    int32_t cx = 0;
    int32_t y = 0;
    int32_t x = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
};
