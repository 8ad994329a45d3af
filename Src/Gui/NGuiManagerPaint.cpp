// The window manager's painting: only what is dirty or invalid, each screen
// pixel by the front-most opaque window over it, with transparent windows
// drawn over a fresh paint of what lies behind them.
#include <vector>

#include "Gfx/NGfxSurface.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiWindow.h"

namespace {

bool IsEmpty(const NGfxRegion& region)
{
    return region.GetKind() == NGfxRegion::kEmpty;
}

// Origin at the visible part's top-left corner (never negative), the view
// that part in the given coordinates.
void Place(NGfxSurface* surface, const NGfxRect& visible, int32_t dx, int32_t dy)
{
    surface->SetOrigin(visible.left, visible.top);
    surface->SetViewRect(NGfxRect{visible.left + dx, visible.top + dy, visible.right + dx, visible.bottom + dy});
}

}  // namespace

void NGuiManager::PaintWindow(NGfxSurface* surface, NGuiWindow* window, const NGfxRegion& area)
{
    const NGfxRect visible = window->GetVisibleScreenRect();
    const NGfxRect clientScreen = window->GetClientScreenRect();
    int32_t originX = 0;
    int32_t originY = 0;
    window->GetClientOrigin(originX, originY);
    NGfxSurfaceState saved;
    surface->GetState(saved);

    // The frame pass: window coordinates with the client's top-left at 0,
    // no scroll.
    NGfxRegion frame(area);
    frame.SubtractRect(clientScreen);
    if (!IsEmpty(frame)) {
        Place(surface, visible, -originX, -originY);
        m_painted.Union(frame);
        frame.Offset(-originX, -originY);
        window->Paint(surface, frame);
        surface->SetState(saved);
    }

    // The client pass, always scrolled.
    NGfxRect clientVisible;
    if (clientVisible.Intersect(clientScreen, visible)) {
        NGfxRegion client(area);
        client.IntersectRect(clientVisible);
        if (!IsEmpty(client)) {
            const int32_t dx = window->GetScrollX() - originX;
            const int32_t dy = window->GetScrollY() - originY;
            m_painted.Union(client);
            const int32_t count = client.GetRectCount(true);
            for (int32_t index = 0; index < count; ++index) {
                NGfxRect rect;
                static_cast<void>(client.GetRect(index, rect));  // index < count: always there
                Place(surface, clientVisible, dx, dy);
                if (surface->SetClipRect(NGfxRect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy}))
                    window->Draw(surface);
                surface->SetState(saved);
            }
        }
    }
    surface->SetState(saved);
}

void NGuiManager::PaintTransparent(NGfxSurface* surface, const std::vector<NGuiWindow*>& list, size_t index,
                                   const NGfxRegion& area)
{
    // What lies behind, up to the first opaque windows that cover the area.
    std::vector<NGuiWindow*> behind;
    NGfxRegion uncovered(area);
    for (size_t next = index + 1; next < list.size() && !IsEmpty(uncovered); ++next) {
        NGuiWindow* window = list[next];
        const NGfxRect visible = window->GetVisibleScreenRect();
        if (!area.Intersects(visible))
            continue;
        behind.push_back(window);
        if (!window->IsTransparent())
            uncovered.SubtractRect(visible);
    }
    for (auto it = behind.rbegin(); it != behind.rend(); ++it) {
        NGfxRegion part(area);
        part.IntersectRect((*it)->GetVisibleScreenRect());
        if (!IsEmpty(part))
            PaintWindow(surface, *it, part);
    }
    PaintWindow(surface, list[index], area);
}

void NGuiManager::Draw(NGfxSurface* surface)
{
    CallScope scope(*this);
    m_painted.SetEmpty();
    if (!m_top)
        return;
    m_repaint.SetEmpty();
    if (!m_fullRedraw && IsEmpty(m_dirty))
        return;
    NGfxRect drawRect;
    if (surface->GetClipRect().IsEmpty() || !drawRect.Intersect(surface->GetClipRect(), m_screen))
        return;
    NGfxSurfaceState saved;
    surface->GetState(saved);
    surface->SetClipRect(drawRect);

    if (m_drawListStale)
        BuildDrawList();
    for (NGuiWindow* window : std::vector<NGuiWindow*>(m_drawList))
        window->PreDraw(surface);
    if (m_drawListStale)
        BuildDrawList();

    // The rectangles are copied out first: a window may invalidate itself
    // while it draws.
    m_remaining = NGfxRegion(drawRect);
    m_repaint = m_dirty;
    for (NGuiWindow* window : m_drawList) {
        if (!window->m_invalid || IsEmpty(window->m_invalidRegion))
            continue;
        int32_t originX = 0;
        int32_t originY = 0;
        window->GetClientOrigin(originX, originY);
        NGfxRegion invalid(window->m_invalidRegion);
        invalid.Offset(originX, originY);
        invalid.IntersectRect(window->GetVisibleScreenRect());
        m_repaint.Union(invalid);
    }
    m_repaint.IntersectRect(drawRect);
    // A window wholly outside what is repainted is skipped before any region
    // work: what it would take from the remaining area lies outside the
    // repaint too.
    NGfxRect repaintBounds;
    m_repaint.GetBounds(repaintBounds);

    const std::vector<NGuiWindow*> list(m_drawList);
    for (size_t index = 0; index < list.size() && !IsEmpty(m_remaining) && !IsEmpty(m_repaint); ++index) {
        NGuiWindow* window = list[index];
        if (window->m_torn)
            continue;
        NGfxRect r;
        NGfxRect touched;
        if (!r.Intersect(window->GetVisibleScreenRect(), drawRect) || !touched.Intersect(r, repaintBounds))
            continue;
        NGfxRegion area(m_repaint);
        area.IntersectRect(r);
        area.Intersect(m_remaining);
        if (window->IsTransparent()) {
            if (!IsEmpty(area)) {
                PaintTransparent(surface, list, index, area);
                m_remaining.Subtract(area);
            }
        } else {
            if (!IsEmpty(area))
                PaintWindow(surface, window, area);
            m_remaining.SubtractRect(r);
        }
    }

    for (NGuiWindow* window : list) {
        if (window->m_torn)
            continue;
        window->PostDraw(surface);
        window->m_invalidRegion.SetEmpty();
        window->m_invalid = false;
    }
    m_dirty.SetEmpty();
    surface->SetState(saved);
    m_fullRedraw = false;
}
