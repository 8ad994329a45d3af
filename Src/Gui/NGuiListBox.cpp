/*
 * Keeps a list of items with a current index and a scroll position, and draws the rows that the
 * clip touches. Item and selection calls such as AddString and SetCurSel are sent as messages to
 * the list itself, and WindowProc does the work on the shared state. Mouse and keyboard handlers
 * turn their input into an index and pass it to Select, whose message stores it and then tells the
 * owner. OnCreate resets the state, so fonts have to be set after it.
 */
#include "Gui/NGuiListBox.h"

#include <algorithm>
#include <cstring>

#include "Gfx/NGfxClampInt32.h"
#include "Gfx/NGfxSurface.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiScanCode.h"
#include "Gui/NGuiTemplateFont.h"
#include "Gui/NGuiTextBuffer.h"
#include "Plat/PlatWindowMessage.h"
#include "Sys/NSysScriptValue.h"

namespace Msg = PlatWindowMessage;
namespace Lb = NGuiListBoxMessage;

intptr_t NGuiListBox::OnCreate(NGuiCreateRecord*)
{
    // A list the owner does not draw has to hold strings; an owner-drawn one keeps whatever the
    // creator's style says.
    if (!(GetStyle() & (kOwnerDrawFixed | kOwnerDrawVariable)))
        ModifyStyle(0, kHasStrings);
    m_top = 0;
    m_anchor = -1;
    m_current = -1;
    // Until SetFonts gives a height, Draw paints only the background and ItemAt finds nothing.
    m_itemHeight = 0;
    return 0;
}

// The row height comes from the main font alone, so a taller highlight font does not widen the
// rows. Without a main font the height is 0.
void NGuiListBox::SetFonts(NGfxFont* font, NGfxFont* highlightFont)
{
    m_font.Reset(font);
    m_highlightFont.Reset(highlightFont);
    int32_t width = 0;
    int32_t height = 0;
    if (m_font)
        m_font->GetMaxCharSize(width, height);
    m_itemHeight = height;
}

// Counts whole rows only: a client height of 95 with items of 20 gives 4. The floor of 1 keeps the
// paging sums in OnKeyDown working before there is a font or when the window is lower than one
// row.
int32_t NGuiListBox::Rows() const
{
    const int64_t rows = m_itemHeight > 0 ? GetClientSize().Height() / m_itemHeight : 0;
    return static_cast<int32_t>(std::max<int64_t>(rows, 1));
}

void NGuiListBox::Command(uint32_t code)
{
    // The id fills the low 16 bits and the code the bits above, so id 5 with code 2 gives 0x20005.
    // The mask stops a negative or large id from spilling into the code.
    const uintptr_t wParam = (static_cast<uint32_t>(GetId()) & 0xFFFFu) | (uintptr_t{code} << 16);
    NGuiManager::Get()->SendMessage(GetOwner(), Msg::kCommand, wParam, reinterpret_cast<intptr_t>(this));
}

// Tells the owner that an item was picked, and takes the mouse capture if the owner answers 1. The
// header lives on this stack frame, so a receiver must not keep its address.
void NGuiListBox::Chosen()
{
    NGuiManager* manager = NGuiManager::Get();
    NGuiNotifyHeader notice{this, GetId(), NGuiListBoxNotify::kChosen};
    if (manager->SendMessage(GetOwner(), Msg::kNotify, static_cast<uintptr_t>(GetId()),
                             reinterpret_cast<intptr_t>(&notice)) == 1)
        manager->SetCapture(this);
}

// Going through the message makes each selection, even of the index already current, run the
// owner's notice, OnSelChange and the redraw.
void NGuiListBox::Select(int32_t index)
{
    NGuiManager::Get()->SendMessage(this, Lb::kSetCurSel, static_cast<uintptr_t>(index), 0);
}

// The range is tested here because m_current can be -1 or lie past the end; such an index, or an
// item without text, gives an empty string.
std::string NGuiListBox::GetCurrentText() const
{
    if (m_current < 0 || m_current >= Count() || !m_items[size_t(m_current)].text)
        return {};
    return *m_items[size_t(m_current)].text;
}

intptr_t NGuiListBox::ItemAt(intptr_t lParam) const
{
    const auto packed = static_cast<int32_t>(lParam);
    if (packed < 0)
        return Lb::kOutside;
    const int32_t x = Msg::PointX(packed);
    const int32_t y = Msg::PointY(packed);
    const NGfxRect client = GetClientSize();
    // The right and bottom edges count as inside.
    const bool outside = x < 0 || y < 0 || x > client.right || y > client.bottom;
    if (m_itemHeight < 1 || m_items.empty())
        return Lb::kOutside;
    // With items of 20, m_top 3 and y 45 the sum is 45 / 20 + 3 = 5. The minimum turns the blank
    // space under the last item into that last item, so a point there still hits.
    const int64_t index = std::min<int64_t>(int64_t{y} / m_itemHeight + m_top, Count() - 1);
    return static_cast<intptr_t>(index) | (outside ? Lb::kOutside : 0);
}

// Both ends are checked before anything is written, so a bad range changes no item. A first above
// last passes the check, changes nothing and returns 0.
intptr_t NGuiListBox::SetRangeState(int32_t first, int32_t last, int32_t state)
{
    if (first < 0 || last < 0 || first >= Count() || last >= Count())
        return -1;
    for (int32_t index = first; index <= last; ++index)
        m_items[size_t(index)].state = state;
    Invalidate();
    return 0;
}

intptr_t NGuiListBox::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Numbers inside the list's range never reach the base class; those without a case get -1.
    if (message < Lb::kAddString || message > Lb::kItemFromPoint)
        return NGuiWindow::WindowProc(message, wParam, lParam);
    const auto text = reinterpret_cast<const char*>(lParam);
    const auto index = static_cast<int32_t>(wParam);
    switch (message) {
    case Lb::kAddString: {
        Item item;
        // A sorted list without strings keeps the caller's pointer as the datum.
        if ((GetStyle() & kSort) && !HasStrings())
            item.datum = lParam;
        else
            item.text = text ? text : "";
        m_items.push_back(std::move(item));
        Invalidate();
        return Count() - 1;
    }
    case Lb::kInsertString: {
        if (!InRange(wParam))
            return -1;
        Item item;
        if (HasStrings())
            item.text = text ? text : "";
        else
            item.datum = lParam;
        m_items.insert(m_items.begin() + index, std::move(item));
        Invalidate();
        return index;
    }
    case Lb::kDeleteString:
        if (!InRange(wParam))
            return -1;
        m_items.erase(m_items.begin() + index);
        Invalidate();
        return Count();
    // The order of the two ends picks the action: wParam 2 with lParam 5 selects items 2 to 5,
    // while wParam 5 with lParam 2 clears the same items.
    case Lb::kSelItemRangeEx:
        if (wParam <= uintptr_t(lParam))
            return SetRangeState(index, static_cast<int32_t>(lParam), 1);
        return SetRangeState(static_cast<int32_t>(lParam), index, 0);
    case Lb::kResetContent:
        ResetContent();
        return 0;
    // lParam names the item and wParam the state, the reverse of most cases here; lParam -1
    // addresses the whole list. Counting, listing and multiple-selection drawing treat only a
    // state of exactly 1 as selected.
    case Lb::kSetSel:
        if (lParam == -1) {
            for (Item& item : m_items)
                item.state = wParam == 1 ? 1 : 0;
        } else if (!InRange(uintptr_t(lParam))) {
            return -1;
        } else {
            m_items[size_t(lParam)].state = index;
        }
        Invalidate();
        return 0;
    case Lb::kSetCurSel:
        // Not checked: -1 clears, and reading an index outside gives nothing.
        m_current = index;
        // m_current is already set, so an owner that asks for the selection while handling this
        // notice gets the new index.
        Command(NGuiListBoxNotify::kSelChange);
        OnSelChange();
        Invalidate();
        return index;
    case Lb::kGetSel:
        return InRange(wParam) ? m_items[size_t(index)].state : -1;
    case Lb::kGetCurSel:
    case Lb::kGetCaretIndex:
        return m_current;
    case Lb::kGetText: {
        const auto* buffer = reinterpret_cast<const NGuiTextBuffer*>(lParam);
        if (!InRange(wParam) || !buffer)
            return -1;
        const Item& item = m_items[size_t(index)];
        if (HasStrings())
            return static_cast<intptr_t>(buffer->Copy(item.text.value_or("")));
        // The datum only when the caller's buffer holds it whole.
        if (!buffer->text || buffer->size < sizeof item.datum)
            return -1;
        std::memcpy(buffer->text, &item.datum, sizeof item.datum);
        return sizeof item.datum;
    }
    case Lb::kGetTextLen:
        if (!InRange(wParam))
            return -1;
        return HasStrings() ? static_cast<intptr_t>(m_items[size_t(index)].text.value_or("").size())
                            : static_cast<intptr_t>(sizeof(intptr_t));
    case Lb::kGetCount:
        return Count();
    case Lb::kSelectString: {
        const intptr_t found = NGuiManager::Get()->SendMessage(this, Lb::kFindString, wParam, lParam);
        // A negative answer leaves the selection as it was and is handed back to the caller.
        if (found >= 0)
            Select(static_cast<int32_t>(found));
        Invalidate();
        return found;
    }
    case Lb::kGetTopIndex:
        return m_top;
    case Lb::kSetTopIndex:
        m_top = index;
        Invalidate();
        return 0;
    case Lb::kGetSelCount:
        if (!(GetStyle() & kMultipleSel))
            return -1;
        return std::count_if(m_items.begin(), m_items.end(), [](const Item& item) { return item.state == 1; });
    // wParam is the room in the caller's array, counted in int32_t. With items 1, 4 and 6 selected
    // and room for 2, it stores 1 and 4 and returns 2; a null array gives 0.
    case Lb::kGetSelItems: {
        if (!(GetStyle() & kMultipleSel))
            return -1;
        auto* out = reinterpret_cast<int32_t*>(lParam);
        intptr_t stored = 0;
        for (int32_t i = 0; i < Count() && out && uintptr_t(stored) < wParam; ++i)
            if (m_items[size_t(i)].state == 1)
                out[stored++] = i;
        return stored;
    }
    case Lb::kGetItemRect: {
        auto* rect = reinterpret_cast<NGfxRect*>(lParam);
        if ((GetStyle() & kOwnerDrawVariable) || !rect)
            return -1;
        const NGfxRect client = GetClientSize();
        // The bottom is the item's last pixel row, so index 3 with height 20 spans 60 to 79. The
        // product is taken in 64 bits and clamped, since a large index would overflow 32.
        const int64_t top = int64_t{index} * m_itemHeight;
        *rect = NGfxRect{client.left, NGfxClampInt32(top), client.right, NGfxClampInt32(top + m_itemHeight - 1)};
        return 0;
    }
    // A stored datum of -1 cannot be told from the answer for a bad index.
    case Lb::kGetItemData:
        return InRange(wParam) ? m_items[size_t(index)].datum : -1;
    case Lb::kSetItemData:
        if (!InRange(wParam))
            return -1;
        m_items[size_t(index)].datum = lParam;
        return 0;
    // The low word is the first item and the high word the last, with the state in wParam. Both
    // words are sign-extended, so 0xFFFF becomes -1 and SetRangeState refuses it.
    case Lb::kSelItemRange:
        return SetRangeState(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF),
                             index);
    case Lb::kSetAnchorIndex:
        m_anchor = index;
        Invalidate();
        return 0;
    case Lb::kGetAnchorIndex:
        return m_anchor;
    // Shares m_current with kSetCurSel, but changes it without a notice to the owner or a call to
    // OnSelChange.
    case Lb::kSetCaretIndex:
        m_current = index;
        Invalidate();
        return 0;
    // With variable heights wParam picks one item; otherwise it is ignored and the height holds
    // for the whole list, replacing the one taken from the font.
    case Lb::kSetItemHeight:
        if (GetStyle() & kOwnerDrawVariable) {
            if (!InRange(wParam))
                return -1;
            m_items[size_t(index)].height = static_cast<int32_t>(lParam);
        } else {
            m_itemHeight = static_cast<int32_t>(lParam);
        }
        Invalidate();
        return 0;
    case Lb::kGetItemHeight:
        return (GetStyle() & kOwnerDrawVariable) ? -1 : m_itemHeight;
    case Lb::kItemFromPoint:
        return ItemAt(lParam);
    default:
        return -1;  // directories, files, finding and storage
    }
}

int32_t NGuiListBox::GetCount()
{
    return static_cast<int32_t>(NGuiManager::Get()->SendMessage(this, Lb::kGetCount, 0, 0));
}

int32_t NGuiListBox::GetCurSel()
{
    return static_cast<int32_t>(NGuiManager::Get()->SendMessage(this, Lb::kGetCurSel, 0, 0));
}

void NGuiListBox::SetCurSel(int32_t index)
{
    Select(index);
}

int32_t NGuiListBox::GetTopIndex()
{
    return static_cast<int32_t>(NGuiManager::Get()->SendMessage(this, Lb::kGetTopIndex, 0, 0));
}

void NGuiListBox::SetTopIndex(int32_t index)
{
    NGuiManager::Get()->SendMessage(this, Lb::kSetTopIndex, static_cast<uintptr_t>(index), 0);
}

int32_t NGuiListBox::AddString(const char* text)
{
    return static_cast<int32_t>(
        NGuiManager::Get()->SendMessage(this, Lb::kAddString, 0, reinterpret_cast<intptr_t>(text)));
}

int32_t NGuiListBox::GetText(int32_t index, char* buffer, size_t size)
{
    NGuiTextBuffer record{buffer, size};
    return static_cast<int32_t>(NGuiManager::Get()->SendMessage(this, Lb::kGetText, static_cast<uintptr_t>(index),
                                                                reinterpret_cast<intptr_t>(&record)));
}

int32_t NGuiListBox::ItemFromPoint(int32_t x, int32_t y, bool& outside)
{
    const intptr_t answer = NGuiManager::Get()->SendMessage(this, Lb::kItemFromPoint, 0, Msg::PackPoint(x, y));
    // The low word carries the index and anything above it marks a point outside, which is why an
    // index must fit in 16 bits.
    outside = answer > 0xFFFF;
    return static_cast<int32_t>(answer & 0xFFFF);
}

int32_t NGuiListBox::HitItem(int32_t x, int32_t y)
{
    bool outside = false;
    const int32_t index = ItemFromPoint(x, y, outside);
    return outside ? -1 : index;
}

void NGuiListBox::OnKeyDown(uintptr_t key, int32_t repeat, int32_t)
{
    namespace Key = NGuiScanCode;
    const int32_t count = Count();
    const int32_t rows = Rows();
    // Reads m_top at each call, so it follows the scrolling done inside the repeat loop.
    const auto last = [&] { return std::min(m_top + rows - 1, count - 1); };
    // Handled before the test for an empty list, so Enter reaches the owner even when there is
    // nothing to pick.
    if (key == Key::kEnter) {
        Command(NGuiListBoxNotify::kEnter);
        Chosen();
        return;
    }
    if (count == 0)
        return;
    switch (key) {
    case Key::kHome:
        if (m_current != 0) {
            m_top = 0;
            Select(0);
        }
        return;
    case Key::kEnd:
        if (m_current != count - 1) {
            // Puts the last item on the bottom row: 10 items in 4 rows give a top of 6. A list
            // shorter than the window stays at 0. Scrolling comes before Select so that the notice
            // finds the final position.
            m_top = std::max(0, count - rows);
            Select(count - 1);
        }
        return;
    default:
        break;
    }
    // A repeat count of 0 still counts as one press.
    for (int32_t step = 0; step < std::max(repeat, 1); ++step) {
        switch (key) {
        case Key::kUp:
            if (m_current > 0) {
                if (m_current - 1 < m_top)
                    --m_top;
                Select(m_current - 1);
            }
            break;
        case Key::kDown:
            if (m_current < count - 1) {
                // Scrolls one row only when the next item lies below the window: with 4 rows and
                // top 2, moving from 5 to 6 makes the top 3. With no selection, -1, Down picks
                // item 0.
                if (last() < m_current + 1)
                    ++m_top;
                Select(m_current + 1);
            }
            break;
        case Key::kPageUp:
            // The first press goes to the top row; from there the list scrolls back by rows - 1,
            // keeping the old top item in view. With 4 rows and top 10 the new top is 7, and 10
            // becomes the bottom row.
            if (m_top >= m_current)
                m_top = std::max(0, m_top + 1 - rows);
            Select(m_top);
            break;
        case Key::kPageDown: {
            int32_t bottom = last();
            if (m_current >= bottom) {
                // The left side is the bottom index after a full page. With 4 rows, top 2 and 20
                // items it is 8, so the top becomes 5 and item 8 is selected; with only 8 items
                // the page does not fit, and the list ends at top 4 with item 7.
                if (m_top + 2 * rows - 2 < count) {
                    m_top += rows - 1;
                    bottom = m_top + rows - 1;
                } else {
                    m_top = std::max(0, count - rows);
                    bottom = count - 1;
                }
            }
            Select(bottom);
            break;
        }
        default:
            return;
        }
    }
}

void NGuiListBox::OnLButtonDown(uintptr_t, int32_t x, int32_t y)
{
    NGuiManager* manager = NGuiManager::Get();
    const int32_t index = HitItem(x, y);
    if (index < 0) {
        manager->SetFocus(this);
        return;
    }
    // Pressing the current item sends no new selection notice; the release still reports the pick
    // through OnLButtonUp.
    if (index == m_current)
        return;
    Select(index);
    manager->SetCapture(this);
    manager->SetFocus(this);
}

void NGuiListBox::OnMouseMove(uintptr_t, int32_t x, int32_t y)
{
    // The capture taken on a press marks a drag. While it lasts the selection follows the mouse,
    // and a point outside keeps the last item.
    if (NGuiManager::Get()->GetCapture() != this)
        return;
    const int32_t index = HitItem(x, y);
    if (index >= 0 && index != m_current)
        Select(index);
}

void NGuiListBox::OnLButtonUp(uintptr_t, int32_t x, int32_t y)
{
    NGuiManager* manager = NGuiManager::Get();
    // The capture goes first, because Chosen may take it again at the owner's request and a later
    // release would undo that.
    if (manager->GetCapture() == this)
        manager->ReleaseCapture();
    const int32_t index = HitItem(x, y);
    if (index < 0)
        return;
    if (index != m_current)
        Select(index);
    Chosen();
}

void NGuiListBox::OnLButtonDblClk(uintptr_t, int32_t x, int32_t y)
{
    const int32_t index = HitItem(x, y);
    if (index < 0)
        return;
    Select(index);
    // The selection is sent in any case; only the double-click notice depends on the style.
    if (GetStyle() & kNotify)
        Command(NGuiListBoxNotify::kDoubleClick);
}

void NGuiListBox::OnSetFocus(NGuiWindow* oldFocus)
{
    NGuiWindow::OnSetFocus(oldFocus);
    Command(NGuiListBoxNotify::kSetFocus);
}

void NGuiListBox::OnKillFocus(NGuiWindow* newFocus)
{
    NGuiWindow::OnKillFocus(newFocus);
    Command(NGuiListBoxNotify::kKillFocus);
}

void NGuiListBox::Draw(NGfxSurface* surface)
{
    OnEraseBkgnd(surface);
    // The height test also guards the divisions by m_itemHeight below.
    if ((GetStyle() & (kOwnerDrawFixed | kOwnerDrawVariable)) == (kOwnerDrawFixed | kOwnerDrawVariable) ||
        m_itemHeight < 1 || !m_font)
        return;
    const NGfxRect& clip = surface->GetClipRect();
    const int32_t clientWidth = static_cast<int32_t>(GetClientSize().Width());
    // Only rows touched by the clip are drawn. The bottom edge is exclusive: a clip from 30 to 60
    // with height 20 covers rows 1 and 2, and the - 1 keeps row 3 out.
    const int32_t firstRow = std::max(clip.top, 0) / m_itemHeight;
    const int32_t lastRow = std::max(clip.bottom - 1, 0) / m_itemHeight;
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        const int64_t index = int64_t{m_top} + row;
        // The top index is stored unchecked, so it can be negative; such rows stay blank, and the
        // 64-bit sum cannot overflow.
        if (index < 0)
            continue;
        if (index >= Count())
            break;
        const Item& item = m_items[size_t(index)];
        if (!item.text)
            continue;
        const bool highlighted = (GetStyle() & kMultipleSel) ? item.state == 1 : index == m_current;
        NGfxFont* font = highlighted && m_highlightFont ? m_highlightFont.Get() : m_font.Get();
        const int32_t width = font->GetTextWidth(item.text->c_str());
        // In a client 200 wide, a text of 60 starts at 70 when centred and at 140 when
        // right-aligned. Text wider than the client gets a negative x.
        const int32_t x = GetAlignmentX() == 1   ? (clientWidth - width) / 2
                          : GetAlignmentX() == 2 ? clientWidth - width
                                                 : 0;
        font->DrawText(surface, item.text->c_str(), x, row * m_itemHeight);
    }
}

bool NGuiListBox::Import(const NSysScriptValue& table)
{
    if (!NGuiWindow::Import(table))
        return false;
    NGuiTemplateFonts fonts;
    if (!fonts.Load(table))
        return false;
    SetFonts(fonts.font.Get(), fonts.highlight.Get());
    // The strings are optional: a missing or non-table entry is no error, and members that are not
    // strings are skipped.
    if (const NSysScriptValue* strings = table.FindChild("Strings");
        strings && strings->GetType() == NSysScriptValue::kTable) {
        for (int32_t index = 0; index < strings->GetCount(); ++index) {
            const NSysScriptValue* entry = strings->ChildAt(index);
            if (entry->GetType() == NSysScriptValue::kString)
                AddString(entry->GetString());
        }
    }
    return true;
}
