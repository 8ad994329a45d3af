/*
 * Passes playfield drawing on to whatever surface the source returns at that moment. GetState and
 * SetState carry origin, view and clip across as a pair, so a caller can change them and put them
 * back. Without a surface, the setters that report success return false and the drawing is
 * dropped.
 */
#include "UI/SurfaceDrawTarget.h"

#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxSurface.h"

namespace {

NGfxRect ToRect(const PlatRect& rect)
{
    NGfxRect out;
    out.Set(rect.left, rect.top, rect.right, rect.bottom);
    return out;
}

}  // namespace

DrawTarget::State SurfaceDrawTarget::GetState() const
{
    State state;
    const NGfxSurface* surface = m_surface();
    // With no surface the caller gets a State as its defaults leave it.
    if (!surface)
        return state;
    const NGfxRect& view = surface->GetViewRect();
    const NGfxRect& clip = surface->GetClipRect();
    state.originX = surface->GetOriginX();
    state.originY = surface->GetOriginY();
    state.view = {view.left, view.top, view.right, view.bottom};
    state.clip = {clip.left, clip.top, clip.right, clip.bottom};
    return state;
}

void SurfaceDrawTarget::SetState(const State& state)
{
    NGfxSurface* surface = m_surface();
    if (!surface)
        return;
    // Filled by position: origin, then the view's edges, then the clip's, each left, top, right,
    // bottom.
    const NGfxSurfaceState saved{{state.originX, state.originY, state.view.left, state.view.top, state.view.right,
                                  state.view.bottom, state.clip.left, state.clip.top, state.clip.right,
                                  state.clip.bottom}};
    surface->SetState(saved);
}

bool SurfaceDrawTarget::SetOrigin(int32_t x, int32_t y)
{
    NGfxSurface* surface = m_surface();
    return surface && surface->SetOrigin(x, y);
}

void SurfaceDrawTarget::SetViewRect(const PlatRect& rect)
{
    if (NGfxSurface* surface = m_surface())
        surface->SetViewRect(ToRect(rect));
}

bool SurfaceDrawTarget::SetClipRect(const PlatRect& rect)
{
    NGfxSurface* surface = m_surface();
    return surface && surface->SetClipRect(ToRect(rect));
}

void SurfaceDrawTarget::DrawImage(const NGfxImage& image, int32_t x, int32_t y, int32_t flags)
{
    NGfxSurface* surface = m_surface();
    // Images draw into locked surfaces only; locks nest.
    if (!surface || !surface->Lock())
        return;
    image.Draw(surface, x, y, -1, -1, 0, 0, uint32_t(flags), 0);
    // Reached only after a successful Lock, so the two stay paired.
    surface->Unlock();
}
