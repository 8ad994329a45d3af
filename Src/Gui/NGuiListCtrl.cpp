/*
 * Lays items out row by row in a grid and keeps one hot and one selected item. Messages fill and
 * query m_items through WindowProc, while the mouse handlers turn points into item indexes and
 * move a state bit from item to item. Draw then reads those bits to pick a picture list and a
 * font. Columns gives the grid width to layout, hit testing, scrolling and drawing alike, so none
 * of them finds a cell until a spacing is set. ItemRect works in unscrolled coordinates, and
 * HitItem adds the scroll offset to match it.
 */
#include "Gui/NGuiListCtrl.h"

#include <algorithm>

#include "Gfx/NGfxClampInt32.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxSurface.h"
#include "Gui/NGuiManager.h"
#include "Plat/PlatWindowMessage.h"

namespace Msg = PlatWindowMessage;
namespace Lvm = NGuiListCtrlMessage;

void NGuiListCtrl::SetFonts(NGfxFont* font, NGfxFont* highlightFont)
{
    m_font.Reset(font);
    m_highlightFont.Reset(highlightFont);
    Invalidate();
}

// Whole cells that fit across the client area: a client 200 wide with cells 64 wide gives 3, and
// the 8 left over stay empty. The size check also guards the divisions by the cell size in HitItem
// and Draw.
int32_t NGuiListCtrl::Columns() const
{
    if (CellWidth() < 1 || CellHeight() < 1)
        return 0;
    return static_cast<int32_t>(GetClientSize().Width() / CellWidth());
}

// With 3 columns and 64 by 80 cells, index 7 is column 1 of row 2, so its rectangle is 64, 160,
// 128, 240. The index is not checked against Count(), and the 64-bit products are clamped so that
// a large index cannot overflow.
NGfxRect NGuiListCtrl::ItemRect(int32_t index) const
{
    const int32_t columns = Columns();
    if (columns < 1 || index < 0)
        return {};
    const int64_t x = int64_t{index % columns} * CellWidth();
    const int64_t y = int64_t{index / columns} * CellHeight();
    return NGfxRect{NGfxClampInt32(x), NGfxClampInt32(y), NGfxClampInt32(x + m_spacingX),
                    NGfxClampInt32(y + m_spacingY)};
}

int32_t NGuiListCtrl::HitItem(int32_t x, int32_t y) const
{
    const int32_t columns = Columns();
    const int64_t across = int64_t{GetScrollX()} + x;
    const int64_t down = int64_t{GetScrollY()} + y;
    if (!IsIconView() || columns < 1 || across < 0 || down < 0)
        return -1;
    const int64_t column = across / CellWidth();
    const int64_t row = down / CellHeight();
    const int64_t index = column + columns * row;
    // A point right of the last column would otherwise count as an item of the next row. With 3
    // columns, column 3 of row 0 would give index 3, which is column 0 of row 1.
    return column < columns && index < Count() ? static_cast<int32_t>(index) : -1;
}

// Clears before it sets, so moving a bit from an item to itself leaves it on. An index outside the
// items, such as -1 for none, is passed over on either side.
int32_t NGuiListCtrl::MoveState(int32_t from, int32_t to, uint32_t bit)
{
    if (from >= 0 && from < Count())
        m_items[size_t(from)].state &= ~bit;
    if (to >= 0 && to < Count())
        m_items[size_t(to)].state |= bit;
    return to;
}

intptr_t NGuiListCtrl::Scroll(int32_t dx, int32_t dy)
{
    const int32_t columns = Columns();
    // Rounds up to count a partly filled row: 7 items in 3 columns make 3 rows. At 80 high in a
    // client of 200 the limit is then 40. Only the vertical offset is held to such a limit.
    const int64_t rows = columns < 1 ? 0 : (int64_t{Count()} + columns - 1) / columns;
    const int64_t limit = std::max<int64_t>(0, rows * CellHeight() - GetClientSize().Height());
    const int64_t y = std::clamp<int64_t>(int64_t{GetScrollY()} + dy, 0, limit);
    SetScrollOffset(static_cast<int32_t>(int64_t{GetScrollX()} + dx), static_cast<int32_t>(y));
    return 1;
}

intptr_t NGuiListCtrl::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Two numbers inside the range still go to the base class; the rest are settled here, unknown
    // ones with -1.
    if (message < Lvm::kFirst || message > Lvm::kLast || message == 0x101F || message == 0x1020)
        return NGuiWindow::WindowProc(message, wParam, lParam);
    auto* record = reinterpret_cast<NGuiListItem*>(lParam);
    const auto index = static_cast<int32_t>(wParam);
    switch (message) {
    case Lvm::kGetImageList:
        return reinterpret_cast<intptr_t>(m_imageLists);
    case Lvm::kSetImageList: {
        if (wParam > 2)
            return -1;
        const NGuiImageList* old = m_imageLists[wParam];
        // Only the pointer is kept, so the caller's list has to outlive its use here.
        m_imageLists[wParam] = reinterpret_cast<const NGuiImageList*>(lParam);
        Invalidate();
        return reinterpret_cast<intptr_t>(old);
    }
    case Lvm::kGetItemCount:
        return Count();
    case Lvm::kGetItem: {
        if (!record || record->index < 0 || record->index >= Count())
            return -1;
        const Item& item = m_items[size_t(record->index)];
        if (record->mask & NGuiListItem::kText)
            record->buffer.Copy(item.text.value_or(""));
        if (record->mask & NGuiListItem::kImage)
            record->image = item.image;
        if (record->mask & NGuiListItem::kDatum)
            record->datum = item.datum;
        if (record->mask & NGuiListItem::kState)
            record->state = item.state & record->stateMask;
        return 1;
    }
    case Lvm::kSetItem: {
        if (!record || record->index < 0 || record->index >= Count())
            return -1;
        Item& item = m_items[size_t(record->index)];
        if (record->mask & NGuiListItem::kText)
            item.text = record->noText ? std::nullopt : std::optional<std::string>(record->text ? record->text : "");
        if (record->mask & NGuiListItem::kImage)
            item.image = record->image;
        if (record->mask & NGuiListItem::kDatum)
            item.datum = record->datum;
        if (record->mask & NGuiListItem::kState)
            item.state = record->stateMask & (record->state | item.state);
        Invalidate();
        return 1;
    }
    case Lvm::kInsertItem: {
        if (!record || record->index < 0 || record->index > Count())
            return -1;
        Item item;
        // The mask stays with the item, where ImageOf and Draw consult it before they show a
        // picture or a caption.
        item.mask = record->mask;
        if (record->mask & NGuiListItem::kState) {
            item.state = record->state;
            item.stateMask = record->stateMask;
        }
        if ((record->mask & NGuiListItem::kText) && !record->noText)
            item.text = record->text ? record->text : "";
        item.image = record->image;
        item.datum = record->datum;
        m_items.insert(m_items.begin() + record->index, std::move(item));
        Invalidate();
        return record->index;
    }
    case Lvm::kDeleteItem:
        if (wParam >= m_items.size())
            return 0;
        m_items.erase(m_items.begin() + index);
        Invalidate();
        return 1;
    case Lvm::kDeleteAllItems:
        m_items.clear();
        // A kept index would match a new item at the same place, and OnMouseMove would return
        // early without setting its hot bit.
        m_hot = m_selected = -1;
        Invalidate();
        return 1;
    case Lvm::kGetItemRect:
        if (auto* rect = reinterpret_cast<NGfxRect*>(lParam))
            *rect = ItemRect(index);
        return 1;
    case Lvm::kHitTest: {
        const auto* point = reinterpret_cast<const NGuiPoint*>(lParam);
        return point ? HitItem(point->x, point->y) : -1;
    }
    case 0x1013:
    case 0x1016:
    case 0x1017:
    case 0x101C:
    case 0x1021:
        return 0;
    case Lvm::kScroll:
        return Scroll(static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
    case Lvm::kSetIconSpacing:
        if (wParam != 0)
            m_spacingX = static_cast<int32_t>(wParam);
        if (lParam != 0)
            m_spacingY = static_cast<int32_t>(lParam);
        Invalidate();
        return 0;
    default:
        return -1;
    }
}

void NGuiListCtrl::OnLButtonDown(uintptr_t keys, int32_t x, int32_t y)
{
    NGuiWindow::OnLButtonDown(keys, x, y);
    const int32_t hit = HitItem(x, y);
    if (hit < 0)
        return;
    m_selected = MoveState(m_selected, hit, NGuiListItem::kSelected);
    // Low word the control's id, high word the code 1: id 5 gives 0x10005. A click on the item
    // already selected sends the command again.
    const uintptr_t wParam = (static_cast<uint32_t>(GetId()) & 0xFFFFu) | (uintptr_t{1} << 16);
    NGuiManager::Get()->SendMessage(GetOwner(), Msg::kCommand, wParam, reinterpret_cast<intptr_t>(this));
    Invalidate();
}

void NGuiListCtrl::OnMouseMove(uintptr_t, int32_t x, int32_t y)
{
    NGuiManager::Get()->SetFocus(this);
    const int32_t hit = HitItem(x, y);
    if (hit == m_hot)
        return;
    m_hot = MoveState(m_hot, hit, NGuiListItem::kHot);
    Invalidate();
}

void NGuiListCtrl::OnMouseLeave(NGuiWindow*)
{
    if (m_hot < 0)
        return;
    m_hot = MoveState(m_hot, -1, NGuiListItem::kHot);
    Invalidate();
}

const NGfxImage* NGuiListCtrl::ImageOf(const Item& item) const
{
    if (!(item.mask & NGuiListItem::kImage))
        return nullptr;
    // Focused or selected beats hot. There is no falling back to the normal list, so an unset list
    // means no picture.
    const size_t list = (item.state & (NGuiListItem::kFocused | NGuiListItem::kSelected)) ? 2
                        : (item.state & NGuiListItem::kHot)                               ? 1
                                                                                          : 0;
    const NGuiImageList* images = m_imageLists[list];
    if (!images || !images->images || item.image < 0 || item.image >= images->count)
        return nullptr;
    return images->images[item.image];
}

void NGuiListCtrl::Draw(NGfxSurface* surface)
{
    OnEraseBkgnd(surface);
    const int32_t columns = Columns();
    if (!IsIconView() || columns < 1)
        return;
    const NGfxRect& clip = surface->GetClipRect();
    // Starts at the first cell the clip can touch: a clip at left 70, top 170 over 64 by 80 cells
    // in 3 columns gives column 1 of row 2, index 7. The cap at the last column keeps a clip right
    // of the grid from starting in the next row.
    const int64_t firstRow = std::max(clip.top, 0) / CellHeight();
    const int64_t firstColumn = std::min<int64_t>(std::max(clip.left, 0) / CellWidth(), columns - 1);
    for (int64_t index = firstRow * columns + firstColumn; index < Count(); ++index) {
        const NGfxRect cell = ItemRect(static_cast<int32_t>(index));
        // Tops never decrease as the index grows, so no later item can reach into the clip.
        if (cell.top >= clip.bottom)
            break;
        const Item& item = m_items[size_t(index)];
        int32_t textY = cell.top;
        if (const NGfxImage* image = ImageOf(item)) {
            const int32_t x = static_cast<int32_t>(cell.left + (m_spacingX - image->GetWidth()) / 2);
            const int32_t y = static_cast<int32_t>(cell.top + (m_spacingY - image->GetHeight()) / 2);
            image->Draw(surface, x, y, -1, -1, 0, 0, 0, 0);
            // The caption goes right below the picture, or at the cell's top when there is none.
            textY = y + image->GetHeight();
        }
        const bool highlighted = (item.state & (NGuiListItem::kFocused | NGuiListItem::kSelected)) != 0;
        NGfxFont* font = highlighted && m_highlightFont ? m_highlightFont.Get() : m_font.Get();
        if (!(item.mask & NGuiListItem::kText) || !item.text || !font)
            continue;
        const int32_t width = font->GetTextWidth(item.text->c_str());
        font->DrawText(surface, item.text->c_str(), static_cast<int32_t>(cell.left + (m_spacingX - width) / 2), textY);
    }
}
