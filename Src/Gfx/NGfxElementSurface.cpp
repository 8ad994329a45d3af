/*
 * Shows a surface supplied by code and destroys it at the end if it was handed over as owned. Draw
 * arranges the locks around the blit: it either locks the source or lifts the target's lock, and
 * reverses that step afterwards.
 */
#include "Gfx/NGfxElementSurface.h"

#include "Gfx/NGfxSurface.h"

NGfxElementSurface::~NGfxElementSurface()
{
    SetSurface(nullptr, false);
}

bool NGfxElementSurface::Import(const NSysScriptValue*)
{
    return false;
}

int32_t NGfxElementSurface::GetWidth()
{
    return m_surface ? m_surface->GetWidth() : 0;
}

int32_t NGfxElementSurface::GetHeight()
{
    return m_surface ? m_surface->GetHeight() : 0;
}

void NGfxElementSurface::SetSurface(NGfxSurface* surface, bool owns)
{
    // Setting the same surface again only changes its ownership; destroying it here would leave
    // m_surface dangling.
    if (m_owns && m_surface && m_surface != surface)
        m_surface->Destroy();
    m_surface = surface;
    m_owns = owns;
}

void NGfxElementSurface::Draw(NGfxSurface* target, int32_t x, int32_t y, NSysObject*)
{
    if (!m_surface || !target)
        return;
    const int32_t width = m_surface->GetWidth();
    const int32_t height = m_surface->GetHeight();
    const NGfxRect source{0, 0, width, height};
    // Only a target found locked is unlocked, so the Lock after the blit gives back what was taken
    // and adds none.
    const bool unlockTarget = !m_lockSource && target->GetLockCount() > 0;
    // A source whose pixels cannot be reached has nothing to copy.
    if (m_lockSource && !m_surface->Lock())
        return;
    if (unlockTarget)
        target->Unlock();
    Place(target, x, y, width, height,
          [&](int32_t atX, int32_t atY) { target->Blit(atX, atY, m_surface, source, m_keyFlags); });
    // A target lost meanwhile stays unlocked; its owner's unlock is then ignored.
    if (unlockTarget)
        static_cast<void>(target->Lock());
    if (m_lockSource)
        m_surface->Unlock();
}
