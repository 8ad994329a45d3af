#pragma once

#include <cstdint>
#include <vector>

#include "Gfx/NGfxDisplayMode.h"
#include "Gfx/NGfxPaletteEntry.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Gfx/NGfxSurface.h"
#include "Gfx/NGfxSurfaceDesc.h"
#include "Sys/NSysObject.h"
#include "Sys/NSysVideoInterfaceSeam.h"

class NGfxDriver;
class NGfxSystem;
class PlatMainWindow;

// Free and total bytes of each kind of video memory.
struct NGfxMemoryInfo {
    uint32_t localFree = 0;
    uint32_t localTotal = 0;
    uint32_t nonLocalFree = 0;
    uint32_t nonLocalTotal = 0;
    uint32_t textureFree = 0;
    uint32_t textureTotal = 0;
};

// The video layer's handle on one window: its display mode, the primary
// surface, the ring of pages that frames are drawn into and presented from,
// the surfaces made through it and the palette of an 8-bit mode. Frames draw
// into the back page; Flip presents it, makes it the front page and advances
// the back page index.
class NGfxInterface : public NSysObject, public NSysVideoInterfaceSeam {
public:
    NSYS_DECLARE_CLASS(NGfxInterface, NSysObject);

    NGfxInterface(NGfxSystem* system, PlatMainWindow* window);
    ~NGfxInterface() override;
    NGfxInterface(const NGfxInterface&) = delete;
    NGfxInterface& operator=(const NGfxInterface&) = delete;

    // Deletes every tracked surface, the depth buffer, the pages and the
    // primary; true. Also right without a mode.
    virtual bool Close();
    // 0, or a negative failure code of the back end.
    int32_t SetMode(const NGfxDisplayMode& request) override = 0;
    void Flip() override = 0;
    // The new surface, or null.
    virtual NGfxSurface* CreateSurface(const NGfxSurfaceDesc& desc) = 0;
    // False when the back end cannot tell.
    virtual bool GetMemoryInfo(NGfxMemoryInfo& info) = 0;
    // The palette of an 8-bit mode; false without one.
    virtual bool SetPaletteEntry(uint32_t index, uint8_t red, uint8_t green, uint8_t blue);
    virtual bool GetPaletteEntry(uint32_t index, uint8_t& red, uint8_t& green, uint8_t& blue);
    // Gives count entries to the primary and to every page (each keeps a copy
    // from entry 0); first is not passed on.
    virtual bool SetPalette(uint32_t first, uint32_t count, const NGfxPaletteEntry* entries);
    virtual bool GetPalette(uint32_t first, uint32_t count, NGfxPaletteEntry* out);

    // Null is accepted; a tracked surface is unlinked first. Always deletes.
    bool DestroySurface(NGfxSurface* surface);
    // Restores every lost surface: tracked ones, depth buffer, pages, primary.
    void RestoreLostSurfaces() override;
    // Three lines of video memory when the back end can tell.
    void LogVideoMemory();

    NGfxSystem* GetSystem() const noexcept { return m_system; }
    NGfxDriver* GetDriver() const noexcept { return m_driver; }
    PlatMainWindow* GetWindow() const noexcept { return m_window; }
    NGfxSurface* GetPrimary() const noexcept { return m_primary; }
    size_t GetPageCount() const noexcept { return m_pages.size(); }
    // Null for an index beyond the pages held.
    NGfxSurface* GetPage(size_t index) const noexcept { return index < m_pages.size() ? m_pages[index] : nullptr; }
    int32_t GetFrontPageIndex() const noexcept { return m_frontPage; }
    int32_t GetBackPageIndex() const noexcept { return m_backPage; }
    // The page being drawn and the page last presented; null without a mode.
    NGfxSurface* GetBackPage() const noexcept { return GetPage(static_cast<size_t>(m_backPage)); }
    NGfxSurface* GetFrontPage() const noexcept { return GetPage(static_cast<size_t>(m_frontPage)); }
    NGfxSurface* GetDepthBuffer() const noexcept { return m_depthBuffer; }
    const NGfxDisplayMode& GetMode() const noexcept { return m_mode; }
    const NGfxPixelFormat& GetPixelFormat() const noexcept { return *m_pixelFormat; }
    uint32_t GetPixelFormatId() const noexcept override { return m_pixelFormatId; }
    bool IsPageCycling() const noexcept { return m_pageCycling == 1; }

    // The frame's view of the interface.
    bool HasMode() const noexcept override { return m_primary != nullptr; }
    uint32_t GetModeWidth() const override { return HasMode() ? m_mode.width : 0; }
    uint32_t GetModeHeight() const override { return HasMode() ? m_mode.height : 0; }
    uint32_t GetModeBits() const override { return HasMode() ? m_pixelFormat->bitsPerPixel : 0; }
    bool IsModeFullScreen() const override { return HasMode() && m_mode.fullScreen != 0; }
    bool IsModeSystemMemory() const override { return HasMode() && m_mode.systemMemory != 0; }
    uint32_t GetPagesHeld() const override { return static_cast<uint32_t>(m_pages.size()); }
    bool CyclesPages() const override { return IsPageCycling(); }
    bool RequestsFullScreen(const NGfxDisplayMode& request) const override { return request.fullScreen != 0; }
    int32_t SetCurrentMode(bool fullScreen) override;
    bool LockBackPage() override;
    void UnlockBackPage() override;
    void ResetBackPage() override;
    void CopyFrontToBack(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void SetPaletteEntries(const uint8_t (*entries)[4], uint32_t count) override;
    NSysObject* GetPrimarySurface() const override { return m_primary; }
    NSysObject* GetBackPageSurface() const override { return GetBackPage(); }
    NSysObject* GetFrontPageSurface() const override { return GetFrontPage(); }
    // A back end that shows its primary overrides these three.
    bool IsPrimaryDirty() const override { return false; }
    void PresentPrimary() override {}
    void PaintPrimaryBlack() override;

protected:
    // Tracks a surface made through CreateSurface.
    void TrackSurface(NGfxSurface* surface) { m_surfaces.push_back(surface); }
    // Unlinks a surface from the tracked list; false when not there.
    bool UntrackSurface(NGfxSurface* surface);
    void SetPixelFormatId(uint32_t id);
    // After a flip: the old back page is shown, the next one is drawn.
    void AdvancePages() noexcept;

    NGfxSystem* m_system;
    NGfxDriver* m_driver = nullptr;
    PlatMainWindow* m_window;
    NGfxSurface* m_primary = nullptr;
    std::vector<NGfxSurface*> m_pages;
    std::vector<NGfxSurface*> m_surfaces;
    NGfxSurface* m_depthBuffer = nullptr;
    NGfxDisplayMode m_mode;
    int32_t m_frontPage = 0;
    int32_t m_backPage = 0;

private:
    uint32_t m_pixelFormatId = NGfxPixelFormat::kNone;
    const NGfxPixelFormat* m_pixelFormat;
    uint32_t m_pageCycling = 1;
};
