#pragma once

#include "Gfx/NGfxFont.h"
#include "Gui/NGuiWindow.h"
#include "Sys/NSysRef.h"

class NGuiEdit;
class NGuiListBox;

// The combo box messages, by their Win32 numbers.
namespace NGuiComboMessage {
constexpr uint32_t kLimitText = 321;
constexpr uint32_t kAddString = 323;
constexpr uint32_t kDeleteString = 324;
constexpr uint32_t kDir = 325;
constexpr uint32_t kGetCount = 326;
constexpr uint32_t kGetCurSel = 327;
// lParam an NGuiTextBuffer.
constexpr uint32_t kGetLbText = 328;
constexpr uint32_t kGetLbTextLen = 329;
constexpr uint32_t kInsertString = 330;
constexpr uint32_t kResetContent = 331;
constexpr uint32_t kFindString = 332;
constexpr uint32_t kSelectString = 333;
constexpr uint32_t kSetCurSel = 334;
constexpr uint32_t kShowDropDown = 335;
constexpr uint32_t kGetItemData = 336;
constexpr uint32_t kSetItemData = 337;
// lParam an NGfxRect: the list's screen rectangle.
constexpr uint32_t kGetDroppedControlRect = 338;
constexpr uint32_t kGetDroppedState = 343;
constexpr uint32_t kFindStringExact = 344;
constexpr uint32_t kGetTopIndex = 347;
constexpr uint32_t kSetTopIndex = 348;
constexpr uint32_t kGetDroppedWidth = 351;
constexpr uint32_t kInitStorage = 353;
}  // namespace NGuiComboMessage

// WM_COMMAND codes of the combo box.
namespace NGuiComboNotify {
constexpr uint32_t kSelChange = 1;
constexpr uint32_t kDoubleClick = 2;
constexpr uint32_t kSetFocus = 3;
constexpr uint32_t kKillFocus = 4;
constexpr uint32_t kEditChange = 5;
constexpr uint32_t kDropDown = 7;
constexpr uint32_t kCloseUp = 8;
constexpr uint32_t kSelEndOk = 9;
constexpr uint32_t kSelEndCancel = 10;
}  // namespace NGuiComboNotify

// An edit (child id 0) over a hidden list box (child id 1) that drops down
// below it. With style 0x4 it is a drop-down list: the edit is read-only and
// a click on it opens or closes the list. The list's messages reach the list
// box, the limit reaches the edit; the children draw, the combo does not.
class NGuiComboBox : public NGuiWindow {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiComboBox, NGuiWindow);

    static constexpr uint32_t kNotifyDoubleClick = 0x1;
    static constexpr uint32_t kDropDownList = 0x4;

    // The window's attributes, then "Font" (required), "HighlightFont",
    // "TotalHeight", "Strings", "Select" (outside the items: 0); the four
    // state elements then go to both children, and a missing one fails.
    bool Import(const NSysScriptValue& table) override;
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNotify(uintptr_t id, NGuiNotifyHeader* header, intptr_t* result) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;
    void OnEraseBkgnd(NGfxSurface*) override {}

    using NGuiWindow::Create;
    // Makes the children: the edit fills the client area, the list of
    // totalHeight lies below it.
    void Create(NGfxFont* font, int32_t totalHeight, NGfxFont* highlightFont);

    // Each one message.
    int32_t GetCount();
    int32_t GetCurSel();
    int32_t SetCurSel(int32_t index);
    // At most size - 1 characters, terminated; -1 out of range.
    int32_t GetLBText(int32_t index, char* buffer, size_t size);
    int32_t GetLBTextLen(int32_t index);
    void ShowDropDown(bool show);
    int32_t AddString(const char* text);
    bool GetDroppedState();
    NGuiListBox* GetListBox() const noexcept { return m_list; }
    NGuiEdit* GetEdit() const noexcept { return m_edit; }

private:
    bool IsDropDownList() const noexcept { return (GetStyle() & kDropDownList) != 0; }
    void Command(uint32_t code);
    intptr_t Send(NGuiWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The list's current string into the edit; false when none is current.
    bool TakeSelection();

    NSysRef<NGfxFont> m_font;
    NSysRef<NGfxFont> m_highlightFont;
    // Children: destroyed with the combo by the window manager.
    NGuiListBox* m_list = nullptr;
    NGuiEdit* m_edit = nullptr;
};
