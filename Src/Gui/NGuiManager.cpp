/*
 * Keeps the window tree and handles its messages, focus, hover, capture, stacking and destruction.
 * SendMessage calls a window directly, or lets Route choose one by focus, capture or pointer;
 * PostMessage queues until DispatchPosted. Siblings are linked bottom to top, and BuildDrawList
 * turns that order into a front-first list for hit testing. Destruction runs in steps:
 * ScheduleDestroy marks a tree, DispatchPosted sends it the destroy message, Tear unhooks a
 * window, and the end of the outermost CallScope deletes it.
 */
#include "Gui/NGuiManager.h"

#include <algorithm>

#include "Gfx/NGfxSurface.h"
#include "Gui/NGuiRegistry.h"
#include "Gui/NGuiWindow.h"
#include "Plat/PlatWindowMessage.h"

namespace Msg = PlatWindowMessage;

namespace {

NGuiManager* s_currentManager = nullptr;
constexpr int32_t kRecordsPerBlock = 100;

NGfxRect ToGfx(const PlatRect& rect)
{
    return NGfxRect{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

// The outermost scope to close frees the torn windows. Until then a handler may destroy its own
// window and still return through it.
NGuiManager::CallScope::~CallScope()
{
    if (--m_manager.m_callDepth == 0)
        m_manager.DeleteDeferred();
}

NGuiManager::NGuiManager()
{
    m_root = new NGuiWindow();
    m_root->m_created = true;
    if (!s_currentManager)
        s_currentManager = this;
    if (!NSysGuiManagerSeam::GetCurrent())
        NSysGuiManagerSeam::SetCurrent(this);
    NGuiRegisterAll();
}

NGuiManager::~NGuiManager()
{
    {
        // The inner block ends this scope before m_root is deleted, so torn windows are freed
        // while the root they may name as owner still exists.
        CallScope scope(*this);
        // Pending windows first, then the whole tree from the top.
        DispatchPosted();
        if (m_top)
            SendMessage(m_top, Msg::kDestroy, 0, 0);
        RemovePosted(nullptr);
    }
    delete m_root;
    if (s_currentManager == this)
        s_currentManager = nullptr;
    if (NSysGuiManagerSeam::GetCurrent() == this)
        NSysGuiManagerSeam::SetCurrent(nullptr);
}

NGuiManager* NGuiManager::Get() noexcept
{
    return s_currentManager;
}

void NGuiManager::SetScreenRect(const PlatRect& rect)
{
    m_screen = ToGfx(rect);
}

PlatRect NGuiManager::GetScreenRect() const
{
    return PlatRect{m_screen.left, m_screen.top, m_screen.right, m_screen.bottom};
}

void NGuiManager::AddDirty(const PlatRect& rect)
{
    AddDirty(ToGfx(rect));
}

void NGuiManager::AddDirty(const NGfxRect& rect)
{
    if (!rect.IsEmpty())
        m_dirty.UnionRect(rect);
}

size_t NGuiManager::GetPaintedRectCount()
{
    return static_cast<size_t>(m_painted.GetRectCount(true));
}

PlatRect NGuiManager::GetPaintedRect(size_t index)
{
    NGfxRect rect;
    // An index past the list reads as an empty rectangle, as the seam's own default answers.
    static_cast<void>(m_painted.GetRect(static_cast<int32_t>(index), rect));
    return PlatRect{rect.left, rect.top, rect.right, rect.bottom};
}

void NGuiManager::SetDesktop(NGuiWindow* window)
{
    m_top = window;
    m_drawListStale = true;
    if (!window)
        return;
    window->m_owner = m_root;
    window->m_registered = true;
    m_live.insert(window);
    window->Invalidate();
}

// A child goes after its parent's last child, which makes it the topmost sibling. A window without
// a parent is neither linked nor entered in m_live here; SetDesktop enters the top window.
bool NGuiManager::RegisterWindow(NGuiWindow* window)
{
    if (NGuiWindow* parent = window->m_parent) {
        Link(window, parent->m_lastChild);
        window->m_registered = true;
        m_live.insert(window);
    }
    m_drawListStale = true;
    window->Invalidate();
    return true;
}

bool NGuiManager::IsWindow(const NGuiWindow* window) const
{
    return window && m_live.count(window) != 0;
}

// Places the window just above the one given as after, or lowest when that is null: with children
// A and B, linking C after A gives A, C, B. The window must have a parent and be out of the list
// already.
void NGuiManager::Link(NGuiWindow* window, NGuiWindow* after)
{
    NGuiWindow* parent = window->m_parent;
    window->m_prevSibling = after;
    window->m_nextSibling = after ? after->m_nextSibling : parent->m_firstChild;
    if (window->m_nextSibling)
        window->m_nextSibling->m_prevSibling = window;
    else
        parent->m_lastChild = window;
    if (after)
        after->m_nextSibling = window;
    else
        parent->m_firstChild = window;
    m_drawListStale = true;
}

void NGuiManager::Unlink(NGuiWindow* window)
{
    NGuiWindow* parent = window->m_parent;
    if (!parent)
        return;
    // An only child has no siblings, so the parent's first pointer has to identify it. Without
    // this test, a window never linked would overwrite its parent's first and last child with
    // null.
    const bool linked = window->m_prevSibling || window->m_nextSibling || parent->m_firstChild == window;
    if (!linked)
        return;
    if (window->m_prevSibling)
        window->m_prevSibling->m_nextSibling = window->m_nextSibling;
    else
        parent->m_firstChild = window->m_nextSibling;
    if (window->m_nextSibling)
        window->m_nextSibling->m_prevSibling = window->m_prevSibling;
    else
        parent->m_lastChild = window->m_prevSibling;
    window->m_prevSibling = nullptr;
    window->m_nextSibling = nullptr;
    m_drawListStale = true;
}

// Answers the previous holder, or null when the target is disabled or hidden, which leaves nobody
// focused. The old window hears of the change while m_focus still names it, the new one once
// m_focus has moved.
NGuiWindow* NGuiManager::SetFocus(NGuiWindow* window)
{
    NGuiWindow* old = m_focus;
    if (window == old)
        return old;
    if (window && (!window->IsEnabled() || !window->IsVisible())) {
        m_focus = nullptr;
        return nullptr;
    }
    if (old) {
        SendMessage(old, Msg::kCancelMode, 0, 0);
        SendMessage(old, Msg::kKillFocus, reinterpret_cast<uintptr_t>(window), 0);
    }
    m_focus = window;
    if (window)
        SendMessage(window, Msg::kSetFocus, reinterpret_cast<uintptr_t>(old), 0);
    return old;
}

NGuiWindow* NGuiManager::SetHover(NGuiWindow* window)
{
    NGuiWindow* old = m_hover;
    if (window == old)
        return old;
    if (window && (!window->IsEnabled() || !window->IsVisible())) {
        m_hover = nullptr;
        return nullptr;
    }
    // The callbacks are called directly, not through SendMessage, so this scope must keep both
    // windows alive between them.
    CallScope scope(*this);
    m_hover = window;
    if (old)
        old->OnMouseLeave(window);
    if (window)
        window->OnMouseEnter(old);
    return old;
}

NGuiWindow* NGuiManager::SetCapture(NGuiWindow* window)
{
    NGuiWindow* old = m_capture;
    if (window && (!window->IsEnabled() || !window->IsVisible())) {
        m_capture = nullptr;
        return nullptr;
    }
    CallScope scope(*this);
    m_capture = window;
    if (old)
        old->OnCaptureChanged(window);
    if (window)
        window->OnCaptureChanged(window);
    return old;
}

// Gives up the capture silently; SetCapture(nullptr) is the way that tells the holder.
NGuiWindow* NGuiManager::ReleaseCapture() noexcept
{
    NGuiWindow* old = m_capture;
    m_capture = nullptr;
    return old;
}

void NGuiManager::ClearRolesIn(NGuiWindow* window)
{
    auto inside = [window](const NGuiWindow* role) {
        for (const NGuiWindow* w = role; w; w = w->m_parent)
            if (w == window)
                return true;
        return false;
    };
    if (inside(m_focus))
        SetFocus(nullptr);
    if (inside(m_capture))
        SetCapture(nullptr);
    if (inside(m_hover))
        SetHover(nullptr);
}

// Passes a state down the tree, each descendant remembering what it was. If a child was disabled
// on its own before its parent, the memory holds false and enabling the parent leaves the child
// disabled. Only the window the caller named takes the state directly, as self.
void NGuiManager::EnableTree(NGuiWindow* window, bool enable, bool self)
{
    bool state = enable;
    if (!self) {
        if (!enable) {
            // Disabling twice in a row must not record the second time, when the window already
            // reads as disabled.
            if (!window->m_enableRemembered) {
                window->m_enableMemory = window->IsEnabled();
                window->m_enableRemembered = true;
            }
        } else {
            // What the window was before its ancestor disabled it; the
            // memory is spent, so a later cycle remembers afresh.
            state = window->m_enableRemembered ? window->m_enableMemory : window->IsEnabled();
            window->m_enableRemembered = false;
        }
    }
    window->ModifyStyle(state ? NGuiStyle::kDisabled : 0, state ? 0 : NGuiStyle::kDisabled);
    SendMessage(window, Msg::kEnable, state ? 1 : 0, 0);
    window->m_visualState = state ? 0 : 3;
    window->Invalidate();
    for (NGuiWindow* child = window->m_firstChild; child; child = child->m_nextSibling)
        EnableTree(child, enable, false);
}

void NGuiManager::EnableWindow(NGuiWindow* window, bool enable)
{
    if (!window)
        return;
    CallScope scope(*this);
    if (!enable)
        ClearRolesIn(window);
    EnableTree(window, enable, true);
}

bool NGuiManager::ShowWindow(NGuiWindow* window, int32_t show)
{
    if (!window || (show != 0 && show != 1))
        return false;
    if ((show == 1) == window->IsVisible())
        return true;
    CallScope scope(*this);
    if (show == 1) {
        window->ModifyStyle(0, NGuiStyle::kVisible);
    } else {
        window->Invalidate();
        window->ModifyStyle(NGuiStyle::kVisible, 0);
    }
    m_drawListStale = true;
    AddDirty(window->GetVisibleScreenRect());
    window->OnShowWindow(show, 0);
    return true;
}

// Applies visibility, size, position, frame and stacking in that order, each step governed by
// flags. The first handler gets the record by address, so what it writes into the position, size
// or flags is used by the later steps.
bool NGuiManager::SetWindowPos(NGuiWindow* window, NGuiInsertAfter insertAfter, int32_t x, int32_t y, int32_t cx,
                               int32_t cy, uint32_t flags)
{
    if (!window)
        return false;
    CallScope scope(*this);
    NGuiWindowPos position{window, insertAfter, x, y, cx, cy, flags};
    if (!(flags & NGuiSwp::kNoSendChanging)) {
        SendMessage(window, Msg::kWindowPosChanging, 0, reinterpret_cast<intptr_t>(&position));
        flags = position.flags;
    }
    if (flags & NGuiSwp::kHideWindow)
        ShowWindow(window, 0);
    if (flags & NGuiSwp::kShowWindow)
        ShowWindow(window, 1);

    const bool repaint = !(flags & NGuiSwp::kNoRedraw);
    // Taken before the rectangle changes, so that the area left behind is repainted too.
    const NGfxRect before = window->GetVisibleScreenRect();
    NGfxRect& rect = window->m_rect;
    if (!(flags & NGuiSwp::kNoSize)) {
        NGuiSizePair pair{position.cx, position.cy};
        SendMessage(window, Msg::kGetMinMaxInfo, reinterpret_cast<uintptr_t>(&pair), 0);
        rect.right = rect.left + pair.cx;
        rect.bottom = rect.top + pair.cy;
        flags |= NGuiSwp::kFrameChanged;
    }
    // Reads the size back so that a move alone keeps it: a rectangle 10, 10, 110, 60 moved to 200,
    // 50 becomes 200, 50, 300, 100.
    position.cx = static_cast<int32_t>(rect.Width());
    position.cy = static_cast<int32_t>(rect.Height());
    if (!(flags & NGuiSwp::kNoMove)) {
        rect.Set(position.x, position.y, position.x + position.cx, position.y + position.cy);
        flags |= NGuiSwp::kFrameChanged;
    }
    if (flags & NGuiSwp::kFrameChanged) {
        NGuiNcCalcSize frame;
        frame.rects[0] = window->m_rect;
        frame.rects[2] = window->m_client;
        frame.position = &position;
        SendMessage(window, Msg::kNcCalcSize, 1, reinterpret_cast<intptr_t>(&frame));
        window->m_rect = frame.rects[0];
        window->m_client = frame.rects[2];
    }

    if (!(flags & NGuiSwp::kNoZOrder) && window->m_parent && window != m_top) {
        // Each window moved in the stacking shows or hides others: all of it
        // is repainted.
        auto restack = [this, repaint](NGuiWindow* moving, NGuiWindow* after) {
            if (repaint)
                AddDirty(moving->GetVisibleScreenRect());
            // The tests below see to it that the window to link after is never the moving one;
            // Link would otherwise read the links just cleared.
            Unlink(moving);
            Link(moving, after);
        };
        if (insertAfter.kind == NGuiInsertAfter::Kind::kBottom) {
            if (window->m_parent->m_firstChild != window)
                restack(window, nullptr);
        } else if (insertAfter.kind == NGuiInsertAfter::Kind::kAfter) {
            NGuiWindow* sibling = insertAfter.window;
            if (sibling && sibling != window && sibling->m_parent == window->m_parent &&
                window->m_prevSibling != sibling)
                restack(window, sibling);
        } else {
            // Raising to the top lifts each ancestor below the desktop as well, since a window can
            // stand no higher than its parent does among its own siblings.
            for (NGuiWindow* moving = window; moving && moving != m_top && moving->m_parent;
                 moving = moving->m_parent) {
                if (moving->m_parent->m_lastChild != moving)
                    restack(moving, moving->m_parent->m_lastChild);
            }
        }
        m_drawListStale = true;
    }

    if (repaint) {
        AddDirty(before);
        AddDirty(window->GetVisibleScreenRect());
        window->Invalidate();
    }
    position.flags = flags;
    SendMessage(window, Msg::kWindowPosChanged, 0, reinterpret_cast<intptr_t>(&position));
    return true;
}

bool NGuiManager::MoveWindow(NGuiWindow* window, int32_t x, int32_t y, int32_t cx, int32_t cy)
{
    return SetWindowPos(window, NGuiInsertAfter::Top(), x, y, cx, cy, NGuiSwp::kNoZOrder);
}

bool NGuiManager::BringToTop(NGuiWindow* window)
{
    return SetWindowPos(window, NGuiInsertAfter::Top(), 0, 0, 0, 0, NGuiSwp::kNoSize | NGuiSwp::kNoMove);
}

NGuiWindow* NGuiManager::GetChildById(NGuiWindow* parent, int32_t id) const
{
    if (!parent)
        return nullptr;
    for (NGuiWindow* child = parent->m_firstChild; child; child = child->m_nextSibling)
        if (child->m_id == id)
            return child;
    return nullptr;
}

// A desktop D with children A and B, where A holds A1, is walked as D, A, A1, B and reversed to B,
// A1, A, D, frontmost first. A hidden window drops out with its whole subtree.
void NGuiManager::BuildDrawList()
{
    m_drawListStale = false;
    m_drawList.clear();
    if (!m_top || !m_top->IsVisible())
        return;
    // Pre-order, each window pushed in front of all before it.
    std::vector<NGuiWindow*> stack{m_top};
    while (!stack.empty()) {
        NGuiWindow* window = stack.back();
        stack.pop_back();
        m_drawList.push_back(window);
        for (NGuiWindow* child = window->m_lastChild; child; child = child->m_prevSibling)
            if (child->IsVisible())
                stack.push_back(child);
    }
    std::reverse(m_drawList.begin(), m_drawList.end());
}

// The frontmost window under the point decides. When it is disabled the answer is null, not the
// window behind it, unless includeDisabled is set.
NGuiWindow* NGuiManager::WindowFromPoint(int32_t x, int32_t y, bool includeDisabled)
{
    if (m_drawListStale)
        BuildDrawList();
    for (NGuiWindow* window : m_drawList) {
        if (window->IsVisible() && window->HitTest(x, y))
            return (window->IsEnabled() || includeDisabled) ? window : nullptr;
    }
    return nullptr;
}

intptr_t NGuiManager::SendMessage(NGuiWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    CallScope scope(*this);
    if (window)
        return window->WindowProc(message, wParam, lParam);
    return Route(message, wParam, lParam);
}

// Keys go to the focus, mouse messages to the capture holder or else to the window under the
// pointer; anything else, or no fit target, answers -1.
intptr_t NGuiManager::Route(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message >= Msg::kKeyDown && message <= Msg::kChar) {
        if (!m_focus || !m_focus->IsEnabled())
            return -1;
        return m_focus->WindowProc(message, wParam, lParam);
    }
    if (message < Msg::kMouseMove || message > Msg::kMiddleButtonDoubleClick)
        return -1;
    const int32_t x = Msg::PointX(lParam);
    const int32_t y = Msg::PointY(lParam);
    NGuiWindow* const captured = m_capture;
    NGuiWindow* target = captured;
    if (!target) {
        target = WindowFromPoint(x, y, false);
        if (!target)
            return -1;
        if (message != Msg::kMouseMove)
            SetFocus(target);
    }
    // SetFocus has run handlers that may have disabled or torn the target.
    if (!target->IsEnabled() || target->m_torn)
        return -1;
    const intptr_t answer = target->WindowProc(message, wParam, lParam);
    // The capture changed hands or ended during the call, so the hover is set again by what now
    // lies under the pointer.
    if (captured && m_capture != captured) {
        NGuiWindow* under = WindowFromPoint(x, y, false);
        if (under != target)
            SetHover(under);
    }
    return answer;
}

// Records come from blocks of 100 threaded onto a free list. Each block is its own allocation, so
// records stay put when m_recordBlocks grows.
NGuiManager::Posted* NGuiManager::NewRecord()
{
    if (!m_freeRecords) {
        auto block = std::make_unique<Posted[]>(kRecordsPerBlock);
        for (int32_t index = 0; index < kRecordsPerBlock; ++index) {
            block[index].next = m_freeRecords;
            m_freeRecords = &block[index];
        }
        m_recordBlocks.push_back(std::move(block));
    }
    Posted* record = m_freeRecords;
    m_freeRecords = record->next;
    *record = Posted{};
    return record;
}

void NGuiManager::FreeRecord(Posted* record) noexcept
{
    record->next = m_freeRecords;
    m_freeRecords = record;
}

bool NGuiManager::PostMessage(NGuiWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    Posted* record = NewRecord();
    record->window = window;
    record->message = message;
    record->wParam = wParam;
    record->lParam = lParam;
    if (m_queueTail)
        m_queueTail->next = record;
    else
        m_queueHead = record;
    m_queueTail = record;
    return true;
}

void NGuiManager::DispatchPosted()
{
    CallScope scope(*this);
    while (Posted* record = m_queueHead) {
        m_queueHead = record->next;
        // A tail left behind would make the next PostMessage link to a freed record.
        if (!m_queueHead)
            m_queueTail = nullptr;
        // Copied and freed before sending, because the handler may post again and reuse the
        // record. What it posts is sent in this same loop.
        const Posted message = *record;
        FreeRecord(record);
        SendMessage(message.window, message.message, message.wParam, message.lParam);
    }
    // A WM_DESTROY handler may schedule more; they go in the same call.
    while (m_pendingHead) {
        // Works on a copy, since handlers change the pending list. One that tears a later window
        // takes it out of m_pending, and the test before sending then skips it; the scope keeps
        // its pointer readable.
        std::vector<NGuiWindow*> list;
        for (NGuiWindow* window = m_pendingHead; window; window = window->m_pendingNext)
            list.push_back(window);
        for (NGuiWindow* window : list)
            window->m_pendingNext = nullptr;
        m_pendingHead = nullptr;
        for (NGuiWindow* window : list)
            if (m_pending.count(window) != 0)
                SendMessage(window, Msg::kDestroy, 0, 0);
        for (NGuiWindow* window : list)
            m_pending.erase(window);
    }
}

// Null removes every message. The tail is rebuilt as the last record kept, and ends null when none
// is.
void NGuiManager::RemovePosted(NGuiWindow* window)
{
    Posted** link = &m_queueHead;
    m_queueTail = nullptr;
    while (Posted* record = *link) {
        if (!window || record->window == window) {
            *link = record->next;
            FreeRecord(record);
        } else {
            m_queueTail = record;
            link = &record->next;
        }
    }
}

// From here IsWindow answers false, so a second call does nothing. Each window goes to the front
// of the list, which puts descendants before their parent: P with children A and B is sent the
// message in the order B, A, P.
void NGuiManager::ScheduleDestroy(NGuiWindow* window)
{
    if (!IsWindow(window))
        return;
    m_live.erase(window);
    m_pending.insert(window);
    window->m_pendingNext = m_pendingHead;
    m_pendingHead = window;
    for (NGuiWindow* child = window->m_firstChild; child; child = child->m_nextSibling)
        ScheduleDestroy(child);
}

void NGuiManager::Forget(NGuiWindow* window)
{
    m_live.erase(window);
    if (m_pending.erase(window) != 0) {
        for (NGuiWindow** link = &m_pendingHead; *link; link = &(*link)->m_pendingNext) {
            if (*link == window) {
                *link = window->m_pendingNext;
                break;
            }
        }
        window->m_pendingNext = nullptr;
    }
    window->m_registered = false;
}

// Unhooks a window for good, along with its children and the windows it owns. Marking it torn
// first stops Route, DestroyNow and the owned loop from taking it up again while handlers run.
// Each child unlinks itself in its own call, which ends the loop over m_lastChild, and children
// enter m_doomed ahead of their parent.
void NGuiManager::Tear(NGuiWindow* window)
{
    window->m_torn = true;
    AddDirty(window->GetVisibleScreenRect());
    RemovePosted(window);
    if (window == m_top)
        m_top = nullptr;
    if (m_focus == window)
        SetFocus(nullptr);
    if (m_capture == window)
        SetCapture(nullptr);
    if (m_hover == window)
        SetHover(nullptr);
    // The subtree goes with the window, children first, so that no window
    // is left with a freed parent.
    while (NGuiWindow* child = window->m_lastChild) {
        Tear(child);
    }
    // The windows it owns go too; none keeps a freed owner.
    std::vector<NGuiWindow*> owned;
    // Gathered first, because Tear erases from m_live and m_pending, which would upset the
    // iteration.
    for (const NGuiWindow* other : m_live)
        if (other->m_owner == window)
            owned.push_back(const_cast<NGuiWindow*>(other));
    for (const NGuiWindow* other : m_pending)
        if (other->m_owner == window)
            owned.push_back(const_cast<NGuiWindow*>(other));
    for (NGuiWindow* other : owned) {
        if (!other->m_torn) {
            other->m_owner = other->m_parent;
            Tear(other);
        }
    }
    Unlink(window);
    Forget(window);
    m_drawListStale = true;
    m_doomed.push_back(window);
}

// Refuses null, the root and a window already torn. The memory goes when the outermost scope
// closes, so at once if no call is under way.
bool NGuiManager::DestroyNow(NGuiWindow* window)
{
    if (!window || window->m_torn || window == m_root)
        return false;
    CallScope scope(*this);
    Tear(window);
    return true;
}

void NGuiManager::DeleteDeferred()
{
    while (!m_doomed.empty()) {
        std::vector<NGuiWindow*> doomed;
        // Swapped out because a destructor may doom more windows, or close a scope of its own and
        // come back here; the outer loop picks up what was added.
        doomed.swap(m_doomed);
        for (NGuiWindow* window : doomed)
            delete window;
    }
}

void NGuiManager::UpdateTree(NGuiWindow* window)
{
    if (window->IsEnabled())
        window->Update();
    for (NGuiWindow* child = window->m_firstChild; child;) {
        // Read before the child updates, since Unlink clears its m_nextSibling if it is torn.
        // Should the next one be torn instead, the walk of this level stops.
        NGuiWindow* next = child->m_nextSibling;
        if (child->IsVisible() && !child->m_torn)
            UpdateTree(child);
        child = next && !next->m_torn ? next : nullptr;
    }
}

void NGuiManager::Update()
{
    CallScope scope(*this);
    if (m_top && m_top->IsVisible())
        UpdateTree(m_top);
}

bool NGuiManager::TabStop(const NGuiWindow* window) const noexcept
{
    return (window->m_style & NGuiStyle::kTabStop) && window->IsVisible() && window->IsEnabled();
}

// Goes round the siblings from the one after the focus: with A, B, C and the focus on C it tries
// A, then B, and stops at C. The focus must be in its parent's list, as meeting it again ends the
// loop. Answers false only when nothing has the focus, true even if it stays put.
bool NGuiManager::FocusNextTabStop()
{
    NGuiWindow* focus = m_focus;
    if (!focus || !focus->m_parent)
        return focus != nullptr;
    NGuiWindow* parent = focus->m_parent;
    for (NGuiWindow* w = focus->m_nextSibling ? focus->m_nextSibling : parent->m_firstChild; w != focus;
         w = w->m_nextSibling ? w->m_nextSibling : parent->m_firstChild) {
        if (TabStop(w)) {
            SetFocus(w);
            return true;
        }
    }
    return true;
}

// The same round backwards: from A it tries C, then B.
bool NGuiManager::FocusPrevTabStop()
{
    NGuiWindow* focus = m_focus;
    if (!focus || !focus->m_parent)
        return focus != nullptr;
    NGuiWindow* parent = focus->m_parent;
    for (NGuiWindow* w = focus->m_prevSibling ? focus->m_prevSibling : parent->m_lastChild; w != focus;
         w = w->m_prevSibling ? w->m_prevSibling : parent->m_lastChild) {
        if (TabStop(w)) {
            SetFocus(w);
            return true;
        }
    }
    return true;
}
