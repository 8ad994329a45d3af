#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Gfx/NGfxFont.h"
#include "Gui/NGuiWindow.h"
#include "Sys/NSysRef.h"

// The list box messages, by their Win32 numbers (384-425).
namespace NGuiListBoxMessage {
constexpr uint32_t kAddString = 384;
constexpr uint32_t kInsertString = 385;
constexpr uint32_t kDeleteString = 386;
constexpr uint32_t kSelItemRangeEx = 387;
constexpr uint32_t kResetContent = 388;
constexpr uint32_t kSetSel = 389;
constexpr uint32_t kSetCurSel = 390;
constexpr uint32_t kGetSel = 391;
constexpr uint32_t kGetCurSel = 392;
// lParam an NGuiTextBuffer.
constexpr uint32_t kGetText = 393;
constexpr uint32_t kGetTextLen = 394;
constexpr uint32_t kGetCount = 395;
constexpr uint32_t kSelectString = 396;
constexpr uint32_t kDir = 397;
constexpr uint32_t kGetTopIndex = 398;
constexpr uint32_t kFindString = 399;
constexpr uint32_t kGetSelCount = 400;
constexpr uint32_t kGetSelItems = 401;
constexpr uint32_t kAddFile = 406;
constexpr uint32_t kSetTopIndex = 407;
constexpr uint32_t kGetItemRect = 408;
constexpr uint32_t kGetItemData = 409;
constexpr uint32_t kSetItemData = 410;
constexpr uint32_t kSelItemRange = 411;
constexpr uint32_t kSetAnchorIndex = 412;
constexpr uint32_t kGetAnchorIndex = 413;
constexpr uint32_t kSetCaretIndex = 414;
constexpr uint32_t kGetCaretIndex = 415;
constexpr uint32_t kSetItemHeight = 416;
constexpr uint32_t kGetItemHeight = 417;
constexpr uint32_t kFindStringExact = 418;
constexpr uint32_t kInitStorage = 424;
// lParam x | y << 16; answer the index, with kOutside set for a point
// outside the client area.
constexpr uint32_t kItemFromPoint = 425;
constexpr intptr_t kOutside = 0x10000;
}  // namespace NGuiListBoxMessage

// WM_COMMAND codes of the list box, and the WM_NOTIFY code of a completed
// choice.
namespace NGuiListBoxNotify {
constexpr uint32_t kSelChange = 1;
constexpr uint32_t kDoubleClick = 2;
constexpr uint32_t kChosen = 3;
constexpr uint32_t kSetFocus = 4;
constexpr uint32_t kKillFocus = 5;
constexpr uint32_t kEnter = 6;
}  // namespace NGuiListBoxNotify

// A list of strings (or data), one per row in a normal font and the current
// one in a highlight font, chosen with the mouse and the arrow and page keys.
// Without a font it has no rows: nothing draws and no point is over an item.
class NGuiListBox : public NGuiWindow {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiListBox, NGuiWindow);

    // Style bits.
    static constexpr uint32_t kNotify = 0x1;
    static constexpr uint32_t kSort = 0x2;
    static constexpr uint32_t kMultipleSel = 0x8;
    static constexpr uint32_t kOwnerDrawFixed = 0x10;
    static constexpr uint32_t kOwnerDrawVariable = 0x20;
    static constexpr uint32_t kHasStrings = 0x40;

    // The window's attributes, then "Font" (required), "HighlightFont",
    // "Strings".
    bool Import(const NSysScriptValue& table) override;
    void Draw(NGfxSurface* surface) override;
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCreate(NGuiCreateRecord* record) override;
    void OnKillFocus(NGuiWindow* newFocus) override;
    void OnSetFocus(NGuiWindow* oldFocus) override;
    // The repeat count moves that many times.
    void OnKeyDown(uintptr_t key, int32_t repeat, int32_t flags) override;
    void OnLButtonDblClk(uintptr_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uintptr_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uintptr_t keys, int32_t x, int32_t y) override;
    void OnMouseMove(uintptr_t keys, int32_t x, int32_t y) override;
    // Called at every LB_SETCURSEL.
    virtual void OnSelChange() {}

    // Each one message.
    int32_t GetCount();
    int32_t GetCurSel();
    void SetCurSel(int32_t index);
    int32_t GetTopIndex();
    void SetTopIndex(int32_t index);
    int32_t AddString(const char* text);
    // At most size - 1 characters, terminated; -1 out of range.
    int32_t GetText(int32_t index, char* buffer, size_t size);
    // The item's index; outside tells a point outside the client area, or
    // no item at all (the index then means nothing).
    int32_t ItemFromPoint(int32_t x, int32_t y, bool& outside);

    void SetFonts(NGfxFont* font, NGfxFont* highlightFont);
    void ResetContent() { m_items.clear(); }
    int32_t GetItemHeight() const noexcept { return m_itemHeight; }
    // The string of the current item; empty when none is current.
    std::string GetCurrentText() const;

private:
    struct Item {
        int32_t state = 0;
        intptr_t datum = 0;
        std::optional<std::string> text;
        int32_t height = 0;
    };

    bool HasStrings() const noexcept { return (GetStyle() & kHasStrings) != 0; }
    bool InRange(uintptr_t index) const noexcept { return index < m_items.size(); }
    int32_t Count() const noexcept { return static_cast<int32_t>(m_items.size()); }
    // Rows shown, at least one.
    int32_t Rows() const;
    void Select(int32_t index);
    intptr_t ItemAt(intptr_t lParam) const;
    intptr_t SetRangeState(int32_t first, int32_t last, int32_t state);
    void Command(uint32_t code);
    void Chosen();
    // The item under a client point, or -1.
    int32_t HitItem(int32_t x, int32_t y);

    NSysRef<NGfxFont> m_font;
    NSysRef<NGfxFont> m_highlightFont;
    std::vector<Item> m_items;
    int32_t m_top = 0;
    int32_t m_anchor = -1;
    int32_t m_current = -1;
    int32_t m_itemHeight = 0;
};
