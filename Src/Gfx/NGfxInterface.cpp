#include "Gfx/NGfxInterface.h"

#include <algorithm>

#include "Sys/NSysLog.h"

NGfxInterface::NGfxInterface(NGfxSystem* system, PlatMainWindow* window)
    : m_system(system), m_window(window), m_pixelFormat(NGfxPixelFormat::Get(NGfxPixelFormat::kNone))
{
}

NGfxInterface::~NGfxInterface()
{
    // Back ends close in their own destructors; this frees what remains.
    NGfxInterface::Close();
}

bool NGfxInterface::Close()
{
    std::vector<NGfxSurface*> tracked;
    tracked.swap(m_surfaces);
    for (NGfxSurface* surface : tracked)
        delete surface;
    delete m_depthBuffer;
    m_depthBuffer = nullptr;
    std::vector<NGfxSurface*> pages;
    pages.swap(m_pages);
    for (NGfxSurface* page : pages)
        delete page;
    delete m_primary;
    m_primary = nullptr;
    return true;
}

bool NGfxInterface::SetPaletteEntry(uint32_t, uint8_t, uint8_t, uint8_t)
{
    return false;
}

bool NGfxInterface::GetPaletteEntry(uint32_t, uint8_t&, uint8_t&, uint8_t&)
{
    return false;
}

bool NGfxInterface::SetPalette(uint32_t, uint32_t count, const NGfxPaletteEntry* entries)
{
    if (m_primary)
        m_primary->SetPalette(count, entries, true);
    // The pages held, whatever the mode asked for.
    for (NGfxSurface* page : m_pages)
        page->SetPalette(count, entries, true);
    return true;
}

bool NGfxInterface::GetPalette(uint32_t, uint32_t, NGfxPaletteEntry*)
{
    return false;
}

bool NGfxInterface::DestroySurface(NGfxSurface* surface)
{
    if (!surface)
        return true;
    UntrackSurface(surface);
    delete surface;
    return true;
}

bool NGfxInterface::UntrackSurface(NGfxSurface* surface)
{
    auto found = std::find(m_surfaces.begin(), m_surfaces.end(), surface);
    if (found == m_surfaces.end())
        return false;
    m_surfaces.erase(found);
    return true;
}

void NGfxInterface::RestoreLostSurfaces()
{
    auto restore = [](NGfxSurface* surface) {
        if (surface && surface->IsLost())
            surface->Restore();
    };
    for (NGfxSurface* surface : m_surfaces)
        restore(surface);
    restore(m_depthBuffer);
    for (NGfxSurface* page : m_pages)
        restore(page);
    restore(m_primary);
}

void NGfxInterface::LogVideoMemory()
{
    NGfxMemoryInfo info;
    if (!GetMemoryInfo(info))
        return;
    NSysLog("NORVO: Video: Local video memory %uK/%uK\n", info.localFree >> 10, info.localTotal >> 10);
    NSysLog("NORVO: Video: Non-local video memory %uK/%uK\n", info.nonLocalFree >> 10, info.nonLocalTotal >> 10);
    NSysLog("NORVO: Video: Texture memory %uK/%uK\n", info.textureFree >> 10, info.textureTotal >> 10);
}

void NGfxInterface::SetPixelFormatId(uint32_t id)
{
    const NGfxPixelFormat* format = NGfxPixelFormat::Get(id);
    m_pixelFormatId = format ? id : NGfxPixelFormat::kNone;
    m_pixelFormat = format ? format : NGfxPixelFormat::Get(NGfxPixelFormat::kNone);
}

void NGfxInterface::AdvancePages() noexcept
{
    if (m_pages.empty())
        return;
    m_frontPage = m_backPage;
    m_backPage = (m_backPage + 1) % static_cast<int32_t>(m_pages.size());
}
