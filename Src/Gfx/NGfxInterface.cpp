/*
 * Keeps the surfaces of one window and does the work back ends share: freeing and restoring
 * surfaces, handing out a palette, turning the page ring and preparing the back page. Nothing here
 * creates a surface, so the methods cope with a null primary and an empty ring. The front and back
 * indices select pages from that ring, and AdvancePages moves them together.
 */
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
    // The list is emptied before the deletions, so a call to UntrackSurface during one would find
    // nothing and could not disturb the loop. With the lists empty and the pointers null
    // afterwards, Close can run again, as it does from the destructor.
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

// Succeeds even when there is neither a primary nor a page to receive the entries.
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
    // Unlinked before deletion, or Close would delete it a second time. Only the tracked list is
    // searched: the primary, the pages and the depth buffer are left to Close.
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
        // One that stays lost waits for the next call: until then its locks
        // fail and the raster routines skip it.
        if (surface && surface->IsLost())
            static_cast<void>(surface->Restore());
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
    // Shifting by 10 turns bytes into K: 8388608 becomes 8192.
    NSysLog("NORVO: Video: Local video memory %uK/%uK\n", info.localFree >> 10, info.localTotal >> 10);
    NSysLog("NORVO: Video: Non-local video memory %uK/%uK\n", info.nonLocalFree >> 10, info.nonLocalTotal >> 10);
    NSysLog("NORVO: Video: Texture memory %uK/%uK\n", info.textureFree >> 10, info.textureTotal >> 10);
}

// The id and the format pointer change together. An unknown id sets both to kNone, so that they do
// not disagree.
void NGfxInterface::SetPixelFormatId(uint32_t id)
{
    const NGfxPixelFormat* format = NGfxPixelFormat::Get(id);
    m_pixelFormatId = format ? id : NGfxPixelFormat::kNone;
    m_pixelFormat = format ? format : NGfxPixelFormat::Get(NGfxPixelFormat::kNone);
}

void NGfxInterface::AdvancePages() noexcept
{
    // An empty ring would make the modulo below divide by zero.
    if (m_pages.empty())
        return;
    // With three pages and back page 2, the front becomes 2 and the back wraps to 0. With a single
    // page both stay 0.
    m_frontPage = m_backPage;
    m_backPage = (m_backPage + 1) % static_cast<int32_t>(m_pages.size());
}

int32_t NGfxInterface::SetCurrentMode(bool fullScreen)
{
    // Works on a copy, so m_mode changes only if SetMode itself stores the request.
    NGfxDisplayMode request = m_mode;
    request.fullScreen = fullScreen ? 1 : 0;
    return SetMode(request);
}

bool NGfxInterface::LockBackPage()
{
    NGfxSurface* page = GetBackPage();
    return page && page->Lock();
}

void NGfxInterface::UnlockBackPage()
{
    if (NGfxSurface* page = GetBackPage())
        page->Unlock();
}

void NGfxInterface::ResetBackPage()
{
    NGfxSurface* page = GetBackPage();
    if (!page)
        return;
    // Locks are counted, so one Unlock may not be enough; this releases whatever a frame left
    // held.
    while (page->GetLockCount() > 0)
        page->Unlock();
    page->SetOrigin(0, 0);
    const NGfxRect whole{0, 0, page->GetWidth(), page->GetHeight()};
    page->SetViewRect(whole);
    page->SetClipRect(whole);
}

void NGfxInterface::CopyFrontToBack(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    NGfxSurface* front = GetFrontPage();
    NGfxSurface* back = GetBackPage();
    // With one page the front and back are the same surface, and there is nothing to copy.
    // Otherwise the rectangle lands at the same position it came from.
    if (front && back && front != back)
        back->Blit(left, top, front, NGfxRect{left, top, right, bottom}, 0);
}

void NGfxInterface::SetPaletteEntries(const uint8_t (*entries)[4], uint32_t count)
{
    std::vector<NGfxPaletteEntry> palette(count);
    for (uint32_t i = 0; i < count; ++i)
        palette[i] = {entries[i][0], entries[i][1], entries[i][2], entries[i][3]};
    SetPalette(0, count, palette.data());
}

void NGfxInterface::PaintPrimaryBlack()
{
    if (!m_primary)
        return;
    // The current colour is put back after the fill, so later drawing on the primary is not left
    // with black.
    const uint32_t color = m_primary->GetNativeColor();
    const NGfxRasterOps& ops = m_primary->ActiveOps();
    ops.SetColor(m_primary, 0);
    ops.FillRect(m_primary, 0, 0, m_primary->GetWidth(), m_primary->GetHeight());
    ops.SetColor(m_primary, color);
    PresentPrimary();
}
