/*
 * Gives every window its geometry, its look and its message handling. Create or Import fills in
 * style, position and elements, then asks the manager to apply the rectangle; later messages enter
 * at WindowProc, which unpacks them and calls the matching handler. Window and client rectangles
 * are kept in the parent's client coordinates, so screen positions are summed up the parent chain
 * when asked for. Each of the four visual states has an element slot holding its own reference,
 * and slot 0 doubles as the fallback look and the source of the frame margin.
 */
#include "Gui/NGuiWindow.h"

#include <algorithm>
#include <cassert>

#include "Gfx/NGfxElement.h"
#include "Gfx/NGfxSurface.h"
#include "Gui/NGuiElementSolidRectangle.h"
#include "Gui/NGuiManager.h"
#include "Plat/PlatWindowMessage.h"
#include "Sys/NSysScriptValue.h"

namespace Msg = PlatWindowMessage;

namespace {

// For code that cannot work without a manager. Invalidate asks NGuiManager::Get itself because it
// tolerates having none.
NGuiManager& Manager()
{
    NGuiManager* manager = NGuiManager::Get();
    assert(manager && "windows need a window manager");
    return *manager;
}

// Leaves out untouched when the key is absent or not an integer, so Import can reuse one variable
// for several keys.
bool ReadInteger(const NSysScriptValue& table, const char* name, int32_t& out)
{
    const NSysScriptValue* value = table.FindChild(name);
    if (!value || value->GetType() != NSysScriptValue::kInteger)
        return false;
    out = value->GetInteger();
    return true;
}

// A missing item reads as 0, which Import takes as "no size" for a right or bottom edge.
int32_t ItemInteger(const NSysScriptValue& table, int32_t index)
{
    const NSysScriptValue* value = table.ChildAt(index);
    return value ? value->GetInteger() : 0;
}

}  // namespace

NGuiWindow::NGuiWindow() = default;

NGuiWindow::~NGuiWindow()
{
    assert(!m_registered && "a window is destroyed through the window manager");
    // An element set for all states sits in four slots with one reference each, so one release per
    // slot balances SetElement.
    for (NGfxElement*& element : m_elements) {
        if (element)
            element->Release();
        element = nullptr;
    }
}

// Goes straight to the manager; the kDestroy branch of WindowProc ends in the same call, after
// OnDestroy and the children.
bool NGuiWindow::Destroy()
{
    return Manager().DestroyNow(this);
}

// Only right and bottom move, so the corner stays put: a 100 by 20 client with margins 3 and 2
// becomes 106 by 24. OnNcCalcSize takes the same margins off again.
void NGuiWindow::CalcWindowRect(NGfxRect& rect, int32_t)
{
    int32_t marginX = 0;
    int32_t marginY = 0;
    if (m_elements[0])
        m_elements[0]->GetInteriorMargin(marginX, marginY);
    rect.right += 2 * marginX;
    rect.bottom += 2 * marginY;
}

// The frame of both sides together, not one side: a window 106 wide with a client 100 wide gives a
// right of 6.
void NGuiWindow::GetBorderSize(NGfxRect& out)
{
    out.Set(0, 0, static_cast<int32_t>(m_rect.Width() - m_client.Width()),
            static_cast<int32_t>(m_rect.Height() - m_client.Height()));
}

// Width and height are searched separately, so the two may come from different elements.
int32_t NGuiWindow::LargestElementWidth() const
{
    int32_t width = 0;
    for (NGfxElement* element : m_elements)
        if (element)
            width = std::max(width, element->GetWidth());
    return width;
}

int32_t NGuiWindow::LargestElementHeight() const
{
    int32_t height = 0;
    for (NGfxElement* element : m_elements)
        if (element)
            height = std::max(height, element->GetHeight());
    return height;
}

// The element size becomes the window size with no margin added. The zero position is ignored
// because of kNoMove.
void NGuiWindow::AutoSize()
{
    Manager().SetWindowPos(this, NGuiInsertAfter::Top(), 0, 0, LargestElementWidth(), LargestElementHeight(),
                           NGuiSwp::kNoMove | NGuiSwp::kNoZOrder);
}

void NGuiWindow::Draw(NGfxSurface* surface)
{
    OnEraseBkgnd(surface);
}

// The loop does not stop at the first change, so later elements still get their Update call. An
// element held in several slots is called once for each slot.
void NGuiWindow::Update()
{
    bool changed = false;
    for (NGfxElement* element : m_elements)
        if (element && element->Update(this) != 0)
            changed = true;
    if (changed)
        Invalidate();
}

// Takes screen coordinates. A part of the window that an ancestor cuts off cannot be hit.
bool NGuiWindow::HitTest(int32_t x, int32_t y)
{
    return GetVisibleScreenRect().Contains(x, y);
}

// Needs m_rect to hold the new position already, since kMove reports it from there. kSize reports
// cx and cy of the record, which are the window's size and not the client's.
void NGuiWindow::OnWindowPosChanged(NGuiWindowPos* position)
{
    NGuiManager& manager = Manager();
    if (!(position->flags & NGuiSwp::kNoMove))
        manager.SendMessage(this, Msg::kMove, 0, Msg::PackPoint(m_rect.left, m_rect.top));
    if (!(position->flags & NGuiSwp::kNoSize))
        manager.SendMessage(this, Msg::kSize, 0, Msg::PackPoint(position->cx, position->cy));
}

// A state outside 0-3 or an empty slot falls back to element 0, which may itself be null, so
// callers check the result.
NGfxElement* NGuiWindow::CurrentElement() const noexcept
{
    NGfxElement* element = (m_visualState >= 0 && m_visualState < 4) ? m_elements[m_visualState] : nullptr;
    return element ? element : m_elements[0];
}

// Draws at the client origin, whereas Paint shifts the element out to the window's corner to cover
// the frame.
void NGuiWindow::OnEraseBkgnd(NGfxSurface* surface)
{
    if (NGfxElement* element = CurrentElement())
        element->Draw(surface, 0, 0, this);
}

// The notice lives on the stack, so the owner may use the pointer only while the message is being
// handled.
void NGuiWindow::OnKillFocus(NGuiWindow* newFocus)
{
    NGuiNotifyFocus notice{{this, m_id, NGuiNotify::kKillFocus}, newFocus};
    Manager().SendMessage(m_owner, Msg::kNotify, static_cast<uintptr_t>(m_id), reinterpret_cast<intptr_t>(&notice));
}

void NGuiWindow::OnSetFocus(NGuiWindow* oldFocus)
{
    NGuiNotifyFocus notice{{this, m_id, NGuiNotify::kSetFocus}, oldFocus};
    Manager().SendMessage(m_owner, Msg::kNotify, static_cast<uintptr_t>(m_id), reinterpret_cast<intptr_t>(&notice));
}

// An override that does not call this must set the focus itself if a click is still to give it.
void NGuiWindow::OnLButtonDown(uintptr_t, int32_t, int32_t)
{
    Manager().SetFocus(this);
}

// With calculate at 1 the margins come off each side: a window from 10 to 110 with margin 3 gets a
// client from 13 to 107. Any other value makes the client equal to the window rectangle. rects[1]
// is left alone.
void NGuiWindow::OnNcCalcSize(uintptr_t calculate, NGuiNcCalcSize* record)
{
    NGfxRect client = m_rect;
    if (calculate == 1) {
        int32_t marginX = 0;
        int32_t marginY = 0;
        if (m_elements[0])
            m_elements[0]->GetInteriorMargin(marginX, marginY);
        client.left += marginX;
        // Keeps a window narrower than its margins from getting a negative client: from 10 to 14
        // with margin 3, left is 13 and right would be 11, so right becomes 13.
        client.right = std::max(client.left, client.right - marginX);
        client.top += marginY;
        client.bottom = std::max(client.top, client.bottom - marginY);
    }
    record->rects[2] = client;
    record->rects[0] = m_rect;
}

// Draws the whole element once per region rectangle and lets the clip limit what shows. With the
// window at 10 and the client at 13, the element starts at -3. The last clip rectangle is still
// set on return.
void NGuiWindow::Paint(NGfxSurface* surface, NGfxRegion& region)
{
    NGfxElement* element = CurrentElement();
    if (!element)
        return;
    const int32_t count = region.GetRectCount(true);
    for (int32_t index = 0; index < count; ++index) {
        NGfxRect rect;
        static_cast<void>(region.GetRect(index, rect));  // index < count: always there
        if (!surface->SetClipRect(rect))
            continue;
        // At the window's own corner, which is the view's top-left unless
        // part of the window lies off the page.
        element->Draw(surface, m_rect.left - m_client.left, m_rect.top - m_client.top, this);
    }
}

// x and y place the window's corner, while cx and cy are grown by the margin first. The elements
// must therefore be set before CalcWindowRect, and the position and registration must precede
// kCreate so that OnCreate sees a placed window known to the manager.
bool NGuiWindow::Create(uint32_t exStyle, uint32_t style, int32_t x, int32_t y, int32_t cx, int32_t cy,
                        NGuiWindow* parent, int32_t id)
{
    NGuiManager& manager = Manager();
    if (!parent)
        parent = manager.GetDesktop();
    m_parent = parent;
    m_owner = parent;
    m_created = true;
    m_style = style;
    m_exStyle = exStyle;
    m_id = id;
    m_enableMemory = true;
    m_enableRemembered = false;
    // A border wins over the transparent style. A transparent window without a border keeps the
    // elements it already has, for a new window none.
    if (style & NGuiStyle::kBorder)
        SetBorderElements(4, 0, true, 0xFFFFFF);
    else if (!(exStyle & NGuiStyle::kExTransparent))
        SetBorderElements(4, 0, false, 0);
    // Slot 3 holds the disabled look.
    m_visualState = (style & NGuiStyle::kDisabled) ? 3 : 0;
    NGfxRect rect{0, 0, cx, cy};
    CalcWindowRect(rect, 0);
    manager.SetWindowPos(this, NGuiInsertAfter::Top(), x, y, static_cast<int32_t>(rect.Width()),
                         static_cast<int32_t>(rect.Height()), NGuiSwp::kNoZOrder);
    manager.RegisterWindow(this);
    NGuiCreateRecord record{0, parent, cy, cx, y, x, style, exStyle};
    // Only -1 refuses. The refusal resets m_created but does not undo the registration here. The
    // record is on the stack and valid only during the call.
    if (manager.SendMessage(this, Msg::kCreate, 0, reinterpret_cast<intptr_t>(&record)) == -1) {
        m_created = false;
        return false;
    }
    return true;
}

// Marks the whole window, frame included, in client coordinates: a window from 10 to 110 with its
// client at 13 adds -3 to 97. A hidden or empty window records nothing and returns false.
bool NGuiWindow::Invalidate()
{
    if (!IsVisible() || GetScreenRect().IsEmpty())
        return false;
    m_invalidRegion.UnionRect(NGfxRect{m_rect.left - m_client.left, m_rect.top - m_client.top,
                                       m_rect.right - m_client.left, m_rect.bottom - m_client.top});
    m_invalid = true;
    if (NGuiManager* manager = NGuiManager::Get())
        manager->SetFullRedraw();
    return true;
}

NGfxElement* NGuiWindow::GetElement(int32_t index) const noexcept
{
    return (index >= 0 && index < 4) ? m_elements[index] : nullptr;
}

// A null element clears the slot or slots.
void NGuiWindow::SetElement(int32_t index, NGfxElement* element)
{
    if (index < 0 || index > 4)
        return;
    const int32_t first = index == 4 ? 0 : index;
    const int32_t last = index == 4 ? 3 : index;
    for (int32_t slot = first; slot <= last; ++slot) {
        // The new reference is taken before the old one is dropped, so setting the element a slot
        // already holds cannot free it in between.
        if (element)
            element->AddRef();
        if (m_elements[slot])
            m_elements[slot]->Release();
        m_elements[slot] = element;
    }
    // Nothing moves or resizes; kFrameChanged alone asks for the new frame. Setting slot 0 by
    // itself does not ask, although the margin comes from that slot.
    if (index == 4)
        Manager().SetWindowPos(this, NGuiInsertAfter::Top(), 0, 0, 0, 0,
                               NGuiSwp::kNoSize | NGuiSwp::kNoMove | NGuiSwp::kNoZOrder | NGuiSwp::kFrameChanged);
}

void NGuiWindow::SetBorderElements(int32_t index, uint32_t fillColor, bool border, uint32_t borderColor)
{
    auto* element = new NGuiElementSolidRectangle();
    element->SetFillColor(fillColor);
    element->SetBorder(border, borderColor);
    // Held across SetElement so that the rectangle is freed by the Release below when the index is
    // out of range and no slot took it.
    element->AddRef();
    SetElement(index, element);
    element->Release();
}

// Either old pointer may be null. The offset does not enter GetClientOrigin, so children and mouse
// coordinates are not shifted by it.
void NGuiWindow::SetScrollOffset(int32_t x, int32_t y, int32_t* oldX, int32_t* oldY)
{
    if (oldX)
        *oldX = m_scrollX;
    if (oldY)
        *oldY = m_scrollY;
    m_scrollX = x;
    m_scrollY = y;
    Invalidate();
}

// Each client rectangle is relative to the parent's client, so the corners add up: a client at 13
// inside a parent client at 100 starts at 113 when the parent is topmost.
void NGuiWindow::GetClientOrigin(int32_t& x, int32_t& y) const noexcept
{
    x = m_client.left;
    y = m_client.top;
    for (const NGuiWindow* window = m_parent; window; window = window->m_parent) {
        x += window->m_client.left;
        y += window->m_client.top;
    }
}

// Starts from the parent's client origin, not the window's own, because m_rect is in the parent's
// coordinates. Without a parent it is m_rect unchanged.
NGfxRect NGuiWindow::GetScreenRect() const noexcept
{
    int32_t x = 0;
    int32_t y = 0;
    if (m_parent)
        m_parent->GetClientOrigin(x, y);
    return NGfxRect{m_rect.left + x, m_rect.top + y, m_rect.right + x, m_rect.bottom + y};
}

// A child from 80 to 180 in a parent from 0 to 100 leaves 80 to 100. Ancestors clip by their
// window rectangles, so a child may reach over a parent's frame. The visible style is not looked
// at.
NGfxRect NGuiWindow::GetVisibleScreenRect() const noexcept
{
    NGfxRect visible = GetScreenRect();
    for (const NGuiWindow* window = m_parent; window && !visible.IsEmpty(); window = window->m_parent)
        visible.Intersect(visible, window->GetScreenRect());
    return visible;
}

NGfxRect NGuiWindow::GetClientScreenRect() const noexcept
{
    int32_t x = 0;
    int32_t y = 0;
    GetClientOrigin(x, y);
    return NGfxRect{x, y, static_cast<int32_t>(x + m_client.Width()), static_cast<int32_t>(y + m_client.Height())};
}

// A client rectangle turned inside out counts as size 0.
NGfxRect NGuiWindow::GetClientSize() const noexcept
{
    return NGfxRect{0, 0, static_cast<int32_t>(std::max<int64_t>(0, m_client.Width())),
                    static_cast<int32_t>(std::max<int64_t>(0, m_client.Height()))};
}

void NGuiWindow::ClientToScreen(NGfxRect& rect) const noexcept
{
    int32_t x = 0;
    int32_t y = 0;
    GetClientOrigin(x, y);
    rect.left += x;
    rect.top += y;
    // A right or bottom of 0 means "none" to the callers.
    if (rect.right != 0)
        rect.right += x;
    if (rect.bottom != 0)
        rect.bottom += y;
}

void NGuiWindow::ScreenToClient(int32_t& x, int32_t& y) const noexcept
{
    int32_t originX = 0;
    int32_t originY = 0;
    GetClientOrigin(originX, originY);
    x -= originX;
    y -= originY;
}

// Shifts all four edges, a right or bottom of 0 too, so it does not undo ClientToScreen for a
// rectangle that uses 0 as "none".
void NGuiWindow::ScreenToClient(NGfxRect& rect) const noexcept
{
    int32_t originX = 0;
    int32_t originY = 0;
    GetClientOrigin(originX, originY);
    rect.Set(rect.left - originX, rect.top - originY, rect.right - originX, rect.bottom - originY);
}

// Expects client coordinates, which WindowProc has converted by then. A number without a case is
// ignored.
void NGuiWindow::DispatchMouse(uint32_t message, uintptr_t keys, int32_t x, int32_t y)
{
    switch (message) {
    case Msg::kMouseMove:
        OnMouseMove(keys, x, y);
        break;
    case Msg::kLeftButtonDown:
        OnLButtonDown(keys, x, y);
        break;
    case Msg::kLeftButtonUp:
        OnLButtonUp(keys, x, y);
        break;
    case Msg::kLeftButtonDoubleClick:
        OnLButtonDblClk(keys, x, y);
        break;
    case Msg::kRightButtonDown:
        OnRButtonDown(keys, x, y);
        break;
    case Msg::kRightButtonUp:
        OnRButtonUp(keys, x, y);
        break;
    case Msg::kRightButtonDoubleClick:
        OnRButtonDblClk(keys, x, y);
        break;
    case Msg::kMiddleButtonDown:
        OnMButtonDown(keys, x, y);
        break;
    case Msg::kMiddleButtonUp:
        OnMButtonUp(keys, x, y);
        break;
    case Msg::kMiddleButtonDoubleClick:
        OnMButtonDblClk(keys, x, y);
        break;
    default:
        break;
    }
}

// Most handled messages return 1 and unknown ones 0, but kCreate and kCommand pass on the
// handler's own result and the scroll messages return 0. An override should hand on what it does
// not handle, or the handlers below are not reached.
intptr_t NGuiWindow::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    NGuiManager& manager = Manager();
    switch (message) {
    case Msg::kCreate:
        return OnCreate(reinterpret_cast<NGuiCreateRecord*>(lParam));
    case Msg::kDestroy: {
        OnDestroy();
        // A child's handler may destroy its siblings, so the scan restarts.
        for (NGuiWindow* child = m_firstChild; child;) {
            // After the message the child may be gone, so its sibling link is not read. The scan
            // ends only if each kDestroy takes its child out of the manager's live windows or out
            // of the list; children that are no longer live are stepped over.
            if (manager.IsWindow(child)) {
                manager.SendMessage(child, Msg::kDestroy, 0, 0);
                child = m_firstChild;
            } else {
                child = child->m_nextSibling;
            }
        }
        // Comes last, after the children, and the window is not touched afterwards.
        manager.DestroyNow(this);
        return 1;
    }
    case Msg::kMove:
        OnMove(Msg::PointX(lParam), Msg::PointY(lParam));
        return 1;
    case Msg::kSize:
        OnSize(wParam, Msg::PointX(lParam), Msg::PointY(lParam));
        return 1;
    case Msg::kSetFocus:
        OnSetFocus(reinterpret_cast<NGuiWindow*>(wParam));
        return 1;
    case Msg::kKillFocus:
        OnKillFocus(reinterpret_cast<NGuiWindow*>(wParam));
        return 1;
    case Msg::kCancelMode:
        OnCancelMode();
        return 1;
    case Msg::kGetMinMaxInfo:
        OnGetMinMaxInfo(reinterpret_cast<NGuiSizePair*>(wParam));
        return 1;
    case Msg::kWindowPosChanging:
        OnWindowPosChanging(reinterpret_cast<NGuiWindowPos*>(lParam));
        return 1;
    case Msg::kWindowPosChanged:
        OnWindowPosChanged(reinterpret_cast<NGuiWindowPos*>(lParam));
        return 1;
    case Msg::kNotify: {
        // The answer is what OnNotify stores through the pointer, with wParam as the default; the
        // handler's return value is not used.
        intptr_t result = static_cast<intptr_t>(wParam);
        OnNotify(wParam, reinterpret_cast<NGuiNotifyHeader*>(lParam), &result);
        return result;
    }
    case Msg::kNcCalcSize:
        OnNcCalcSize(wParam, reinterpret_cast<NGuiNcCalcSize*>(lParam));
        return 1;
    case Msg::kKeyDown:
        OnKeyDown(wParam, lParam & 0xFFFF, (lParam >> 16) & 0xFFFF);
        return 1;
    case Msg::kKeyUp:
        OnKeyUp(wParam, lParam & 0xFFFF, (lParam >> 16) & 0xFFFF);
        return 1;
    case Msg::kChar:
        OnChar(wParam, lParam & 0xFFFF, (lParam >> 16) & 0xFFFF);
        return 1;
    case Msg::kCommand:
        return OnCommand(wParam, lParam);
    case Msg::kHScroll:
        OnHScroll(static_cast<int32_t>(wParam & 0xFFFF), static_cast<int32_t>((wParam >> 16) & 0xFFFF), lParam);
        return 0;
    case Msg::kVScroll:
        OnVScroll(static_cast<int32_t>(wParam & 0xFFFF), static_cast<int32_t>((wParam >> 16) & 0xFFFF), lParam);
        return 0;
    default:
        break;
    }
    // Relies on the mouse messages being numbered in one run. The point arrives in screen
    // coordinates, and the hover is updated before the handler runs.
    if (message >= Msg::kMouseMove && message <= Msg::kMiddleButtonDoubleClick) {
        int32_t x = Msg::PointX(lParam);
        int32_t y = Msg::PointY(lParam);
        ScreenToClient(x, y);
        manager.SetHover(this);
        DispatchMouse(message, wParam, x, y);
        return 1;
    }
    return 0;
}

// Reads position, then elements, then fills in a missing size from the elements. Wrong or missing
// entries are skipped and the result is true in every case.
bool NGuiWindow::Import(const NSysScriptValue& table)
{
    NGuiManager& manager = Manager();
    int32_t value = 0;
    if (ReadInteger(table, "ID", value))
        m_id = value;
    // Style bits are added to those already set, so a template cannot clear one.
    if (ReadInteger(table, "Style", value))
        m_style |= static_cast<uint32_t>(value);
    if (ReadInteger(table, "ExStyle", value))
        m_exStyle |= static_cast<uint32_t>(value);

    int32_t width = 0;
    int32_t height = 0;
    if (const NSysScriptValue* rect = table.FindChild("Rect"); rect && rect->GetType() == NSysScriptValue::kTable) {
        // The items are edges, not sizes: 10, 20, 110, 0 gives a width of 100 and no height.
        const int32_t left = ItemInteger(*rect, 0);
        const int32_t top = ItemInteger(*rect, 1);
        const int32_t right = ItemInteger(*rect, 2);
        const int32_t bottom = ItemInteger(*rect, 3);
        // A right or bottom before its left or top would be a negative size:
        // read as none.
        width = right == 0 ? 0 : std::max<int64_t>(0, int64_t{right} - left);
        // Subtracts in 64 bits, since two far-apart 32-bit edges could overflow.
        height = bottom == 0 ? 0 : std::max<int64_t>(0, int64_t{bottom} - top);
        // Applies the position even when a size is still 0; the later calls change only the size.
        manager.SetWindowPos(this, NGuiInsertAfter::Top(), left, top, width, height, NGuiSwp::kNoZOrder);
    }

    // Without a background table the method ends here, so a missing size stays 0 and is not taken
    // from the elements.
    const NSysScriptValue* background = table.FindChild("BackgroundElement");
    if (!background || background->GetType() != NSysScriptValue::kTable)
        return true;
    // Entries are pairs of state and definition, applied in order. State 4 followed by state 1
    // gives one look to all and another to state 1; the reverse order would overwrite state 1.
    for (int32_t index = 0; index < background->GetCount(); ++index) {
        const NSysScriptValue* entry = background->ChildAt(index);
        if (entry->GetType() != NSysScriptValue::kTable || entry->GetCount() < 2)
            continue;
        const NSysScriptValue* state = entry->ChildAt(0);
        const NSysScriptValue* definition = entry->ChildAt(1);
        if (state->GetType() != NSysScriptValue::kInteger || definition->GetType() != NSysScriptValue::kTable)
            continue;
        // Held here so that an element for a state outside 0-4 is freed.
        NGfxElement* element = NGfxElement::CreateFromKeyList(definition);
        if (element)
            element->AddRef();
        SetElement(state->GetInteger(), element);
        if (element)
            element->Release();
    }

    // Runs after the elements are in place, because a missing dimension takes their largest one:
    // width 100 without a height keeps 100 and gets the tallest element's height.
    if (width != 0 && height != 0)
        return true;
    if (width != 0)
        manager.SetWindowPos(this, NGuiInsertAfter::Top(), 0, 0, width, LargestElementHeight(),
                             NGuiSwp::kNoMove | NGuiSwp::kNoZOrder);
    else if (height != 0)
        manager.SetWindowPos(this, NGuiInsertAfter::Top(), 0, 0, LargestElementWidth(), height,
                             NGuiSwp::kNoMove | NGuiSwp::kNoZOrder);
    else
        AutoSize();
    return true;
}
