/*
 * Makes surfaces in process memory and hands them to the caller untracked, so Close will not free
 * them.
 */
#include "Gfx/NGfxMemInterface.h"

#include "Gfx/NGfxMemSurface.h"
#include "Gfx/NGfxMemSystem.h"

NGfxMemInterface::NGfxMemInterface(NGfxMemSystem* system, PlatMainWindow* window) : NGfxInterface(system, window) {}

NGfxMemInterface::~NGfxMemInterface() = default;

int32_t NGfxMemInterface::SetMode(const NGfxDisplayMode&)
{
    return 0;
}

NGfxSurface* NGfxMemInterface::CreateSurface(const NGfxSurfaceDesc& desc)
{
    auto* surface = new NGfxMemSurface(this);
    if (!surface->Create(desc)) {
        // DestroySurface accepts a surface that was never tracked, so a failed one is simply
        // deleted.
        DestroySurface(surface);
        return nullptr;
    }
    return surface;
}
