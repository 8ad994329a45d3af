#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Gfx/NGfxFont.h"
#include "Gui/NGuiTextBuffer.h"
#include "Gui/NGuiWindow.h"
#include "Sys/NSysRef.h"

class NGfxImage;

// The list view messages, by their Win32 numbers.
namespace NGuiListCtrlMessage {
constexpr uint32_t kFirst = 0x1000;
constexpr uint32_t kGetImageList = 0x1002;
// wParam the list (0 normal, 1 hot, 2 selected), lParam an NGuiImageList.
constexpr uint32_t kSetImageList = 0x1003;
constexpr uint32_t kGetItemCount = 0x1004;
// lParam an NGuiListItem.
constexpr uint32_t kGetItem = 0x1005;
constexpr uint32_t kSetItem = 0x1006;
constexpr uint32_t kInsertItem = 0x1007;
constexpr uint32_t kDeleteItem = 0x1008;
constexpr uint32_t kDeleteAllItems = 0x1009;
// wParam the item, lParam an NGfxRect.
constexpr uint32_t kGetItemRect = 0x100E;
// lParam an NGuiPoint in client coordinates.
constexpr uint32_t kHitTest = 0x1012;
constexpr uint32_t kScroll = 0x1014;
constexpr uint32_t kSetIconSpacing = 0x1035;
constexpr uint32_t kLast = 0x1035;
}  // namespace NGuiListCtrlMessage

struct NGuiPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// The pictures an image list gives by number.
struct NGuiImageList {
    int32_t count = 0;
    NGfxImage* const* images = nullptr;
};

// The item record of the list view messages. The text to store comes in
// text (noText stores none); LVM_GETITEM copies it out into buffer.
struct NGuiListItem {
    static constexpr uint32_t kText = 0x1;
    static constexpr uint32_t kImage = 0x2;
    static constexpr uint32_t kDatum = 0x4;
    static constexpr uint32_t kState = 0x8;
    // State bits.
    static constexpr uint32_t kFocused = 0x1;
    static constexpr uint32_t kSelected = 0x2;
    static constexpr uint32_t kHot = 0x10;

    uint32_t mask = 0;
    int32_t index = 0;
    int32_t subItem = 0;
    uint32_t state = 0;
    uint32_t stateMask = 0;
    const char* text = nullptr;
    bool noText = false;
    NGuiTextBuffer buffer;
    int32_t image = 0;
    intptr_t datum = 0;
};

// An icon view: items with a picture and a caption in a grid of cells of
// the icon spacing, a hot item under the pointer and one selected item.
// Without a spacing (or in a control narrower than a cell) there is no
// grid: no hits, empty item rectangles and nothing drawn. Any view but the
// icon view (style bits 0x3) neither draws nor hit-tests.
class NGuiListCtrl : public NGuiWindow {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiListCtrl, NGuiWindow);

    static constexpr uint32_t kViewMask = 0x3;

    void Draw(NGfxSurface* surface) override;
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnMouseLeave(NGuiWindow* newHover) override;
    void OnKeyDown(uintptr_t, int32_t, int32_t) override {}
    void OnLButtonDown(uintptr_t keys, int32_t x, int32_t y) override;
    void OnMouseMove(uintptr_t keys, int32_t x, int32_t y) override;

    // Captions draw only once fonts are set.
    void SetFonts(NGfxFont* font, NGfxFont* highlightFont);
    int32_t GetHotItem() const noexcept { return m_hot; }
    int32_t GetSelectedItem() const noexcept { return m_selected; }

private:
    struct Item {
        uint32_t mask = 0;
        uint32_t state = 0;
        uint32_t stateMask = 0;
        std::optional<std::string> text;
        int32_t image = 0;
        intptr_t datum = 0;
    };

    bool IsIconView() const noexcept { return (GetStyle() & kViewMask) == 0; }
    int32_t Count() const noexcept { return static_cast<int32_t>(m_items.size()); }
    int32_t CellWidth() const noexcept { return m_spacingX; }
    int32_t CellHeight() const noexcept { return m_spacingY; }
    // 0 when there is no grid.
    int32_t Columns() const;
    NGfxRect ItemRect(int32_t index) const;
    int32_t HitItem(int32_t x, int32_t y) const;
    // Moves a state bit from one item to another; the new index.
    int32_t MoveState(int32_t from, int32_t to, uint32_t bit);
    const NGfxImage* ImageOf(const Item& item) const;
    intptr_t Scroll(int32_t dx, int32_t dy);

    NSysRef<NGfxFont> m_font;
    NSysRef<NGfxFont> m_highlightFont;
    const NGuiImageList* m_imageLists[3] = {};
    std::vector<Item> m_items;
    int32_t m_hot = -1;
    int32_t m_selected = -1;
    // The grid's cell, set by LVM_SETICONSPACING.
    int32_t m_spacingX = 0;
    int32_t m_spacingY = 0;
};
