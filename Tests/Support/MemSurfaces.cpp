/*
 * Makes surfaces through the one interface created with the fixture's video system, each returned
 * in a pointer that calls Destroy.
 */
#include "Support/MemSurfaces.h"

#include <gtest/gtest.h>

MemSurfaces::MemSurfaces()
{
    m_system.Init();
    m_interface = m_system.CreateInterface(nullptr);
}

MemSurfaces::Surface MemSurfaces::Make(int32_t width, int32_t height, uint32_t formatId)
{
    Surface surface = Make(NGfxSurfaceDesc(static_cast<uint32_t>(width), static_cast<uint32_t>(height), formatId));
    // A non-fatal check: the caller still gets the null pointer.
    EXPECT_NE(surface, nullptr) << width << " x " << height << " format " << formatId;
    return surface;
}

MemSurfaces::Surface MemSurfaces::Make(const NGfxSurfaceDesc& desc)
{
    return Surface(m_interface->CreateSurface(desc));
}
