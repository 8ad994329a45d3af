#include "Rules/OverlayLayer.h"

#include "Rules/World.h"

World* OverlayLayer::SetWorld(World* world)
{
    World* old = m_world;
    m_world = world;
    return old;
}

PlatRect OverlayLayer::SetRect(const PlatRect& rect)
{
    const PlatRect old = m_view;
    m_view = rect;
    return old;
}

void OverlayLayer::Draw(WorldContainer&)
{
    if (!m_world)
        return;
    const PlatRect& visible = m_world->VisibleRect();
    m_pass = {visible.left, visible.top, static_cast<int32_t>(visible.left + m_view.Width()),
              static_cast<int32_t>(visible.top + m_view.Height())};
    // The clip is in drawing coordinates, which are the world's screen from
    // here on: the pass itself, not the window's rectangle.
    Draw(m_target, m_pass);
}
