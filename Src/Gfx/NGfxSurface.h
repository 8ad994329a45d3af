#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Gfx/NGfxPaletteEntry.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Gfx/NGfxRasterOps.h"
#include "Gfx/NGfxRect.h"
#include "Gfx/NGfxSurfaceDesc.h"
#include "Sys/NSysObject.h"

class NGfxInterface;

// Origin, view and clip as GetState and SetState save them, in that order.
struct NGfxSurfaceState {
    int32_t values[10] = {};
};

// A rectangle of pixels in one format that the engine draws into. Drawing
// coordinates map to surface pixels as origin + (point - view top-left); the
// primitives clip to the clip rectangle and draw through the active raster
// table: the unlocked one while the lock count is 0 or less, else the locked
// one. Pixel memory is published in the description only while locked.
class NGfxSurface : public NSysObject {
public:
    NSYS_DECLARE_CLASS(NGfxSurface, NSysObject);

    // The state the raster routines keep in the surface.
    struct RasterState {
        uint32_t nativeColor = 0;
        // The colour repeated over 32 bits (4 copies at 8 bits, 2 at 16).
        uint32_t fillPattern = 0;
        int32_t lockCount = 0;
    };

    explicit NGfxSurface(NGfxInterface* owner) noexcept;
    ~NGfxSurface() override;
    NGfxSurface(const NGfxSurface&) = delete;
    NGfxSurface& operator=(const NGfxSurface&) = delete;

    // View and clip cover the surface, origin 0, copy, colour white (every
    // bit of the depth set). Back ends pick the raster tables first.
    virtual bool Reset();
    virtual bool IsLost() const { return false; }
    // Brings a lost surface back, without its contents.
    virtual bool Restore() { return true; }
    // Copies the entries to out when not null; the entry count.
    virtual uint32_t GetPalette(NGfxPaletteEntry* out) const;
    // copy: an owned copy of the entries; otherwise borrows the table.
    virtual bool SetPalette(uint32_t count, const NGfxPaletteEntry* entries, bool copy);
    // Engine colours to native values (palette indices on the 8-bit indexed
    // format); a high of 0xFFFFFFFF means the same as low.
    virtual void SetColorKey(uint32_t low, uint32_t high);

    // Asks the owning interface to delete this surface.
    void Destroy();

    bool SetViewRect(const NGfxRect& rect);
    // False for a point outside the surface (x up to the width is inside).
    bool SetOrigin(int32_t x, int32_t y);
    // Clip := rect intersected with the view; false when empty.
    bool SetClipRect(const NGfxRect& rect);
    void GetState(NGfxSurfaceState& out) const;
    void SetState(const NGfxSurfaceState& state);

    // Copies source's rect (its drawing coordinates) so that its top-left
    // lands on (x, y), both sides clipped; key as NGfxRasterOps::Blit.
    void Blit(int32_t x, int32_t y, NGfxSurface* source, const NGfxRect& sourceRect, int32_t key);
    void SetColor(uint32_t native);
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // {x1, y, x2, y + 1}.
    void HLine(int32_t x1, int32_t x2, int32_t y);
    // {x, y1, x + 1, y2}.
    void VLine(int32_t x, int32_t y1, int32_t y2);
    // One pixel in drawing coordinates, clipped; GetPixel answers 0 outside.
    void PutPixel(int32_t x, int32_t y);
    uint32_t GetPixel(int32_t x, int32_t y);

    // Lock and unlock through the unlocked table; locks nest. A lock fails
    // when the pixels cannot be reached (a lost display surface) and then
    // counts nothing. Unlock always succeeds; one beyond the locks is ignored.
    [[nodiscard]] bool Lock();
    bool Unlock();

    const NGfxRasterOps& ActiveOps() const noexcept
    {
        return m_rasterState.lockCount <= 0 ? *m_unlockedOps : *m_lockedOps;
    }
    const NGfxRasterOps* GetUnlockedOps() const noexcept { return m_unlockedOps; }
    const NGfxRasterOps* GetLockedOps() const noexcept { return m_lockedOps; }

    NGfxInterface* GetInterface() const noexcept { return m_interface; }
    const NGfxSurfaceDesc& GetDesc() const noexcept { return m_desc; }
    // For the raster routines and back ends only.
    NGfxSurfaceDesc& Desc() noexcept { return m_desc; }
    RasterState& Raster() noexcept { return m_rasterState; }
    const RasterState& Raster() const noexcept { return m_rasterState; }

    // The format record (id 0 until set).
    const NGfxPixelFormat& GetPixelFormat() const noexcept { return *m_pixelFormat; }
    uint32_t GetBitsPerPixel() const noexcept { return m_pixelFormat->bitsPerPixel; }
    int32_t GetWidth() const noexcept;
    int32_t GetHeight() const noexcept;
    int32_t GetLockCount() const noexcept { return m_rasterState.lockCount; }
    uint32_t GetNativeColor() const noexcept { return m_rasterState.nativeColor; }
    uint32_t GetColorKeyLow() const noexcept { return m_colorKeyLow; }
    uint32_t GetColorKeyHigh() const noexcept { return m_colorKeyHigh; }
    uint32_t GetRasterOp() const noexcept { return m_rasterOp; }
    void SetRasterOp(uint32_t op) noexcept { m_rasterOp = op; }
    const NGfxRect& GetViewRect() const noexcept { return m_view; }
    const NGfxRect& GetClipRect() const noexcept { return m_clip; }
    int32_t GetOriginX() const noexcept { return m_originX; }
    int32_t GetOriginY() const noexcept { return m_originY; }
    uint32_t GetPaletteCount() const noexcept { return m_paletteCount; }
    const NGfxPaletteEntry* GetPaletteEntries() const noexcept { return m_palette; }

    // The pixels that the surface keeps whether locked or not, and their
    // pitch: what the unlocked display routines work on. Null when none.
    uint8_t* GetMemory() const noexcept { return m_memory; }
    ptrdiff_t GetMemoryPitch() const noexcept { return m_memoryPitch; }

    uint32_t ToNative(uint32_t color) const noexcept { return m_pixelFormat->ToNative(color); }
    uint32_t ToColor(uint32_t native) const noexcept { return m_pixelFormat->ToColor(native); }

protected:
    // Sets the format record from the description's id (id 0 without one).
    void SetPixelFormatFromDesc();
    void SetRasterTables(const NGfxRasterOps* unlocked, const NGfxRasterOps* locked) noexcept
    {
        m_unlockedOps = unlocked;
        m_lockedOps = locked;
    }
    void SetMemory(uint8_t* memory, ptrdiff_t pitch) noexcept
    {
        m_memory = memory;
        m_memoryPitch = pitch;
    }

    uint32_t m_colorKeyLow = 0;
    uint32_t m_colorKeyHigh = 0;

private:
    // Clip within the view and the surface's own pixels, in drawing
    // coordinates: nothing drawn through it can leave the surface.
    NGfxRect DrawableRect() const noexcept;
    int64_t PixelX(int64_t x) const noexcept { return int64_t{m_originX} + x - m_view.left; }
    int64_t PixelY(int64_t y) const noexcept { return int64_t{m_originY} + y - m_view.top; }
    void FreePalette() noexcept;

    uint8_t* m_memory = nullptr;
    ptrdiff_t m_memoryPitch = 0;
    RasterState m_rasterState;
    NGfxInterface* m_interface;
    NGfxSurfaceDesc m_desc;
    const NGfxPixelFormat* m_pixelFormat;
    uint32_t m_rasterOp = kGfxRopCopy;
    NGfxRect m_view;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    NGfxRect m_clip;
    uint32_t m_paletteCount = 0;
    bool m_paletteOwned = false;
    NGfxPaletteEntry* m_palette = nullptr;
    const NGfxRasterOps* m_unlockedOps;
    const NGfxRasterOps* m_lockedOps;
};
