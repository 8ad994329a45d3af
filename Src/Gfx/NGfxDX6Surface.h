#pragma once

#include <atomic>

#include "Gfx/NGfxPixelStore.h"
#include "Gfx/NGfxSurface.h"

class NGfxDX6Interface;

// A display surface: the primary, a page or an off-screen surface of the
// display interface, in system memory. Fills and blits work while unlocked;
// pixel routines need the lock. Drawing marks it dirty, so that a primary
// drawn between flips (the pointer, a load bar) is shown. Display surfaces
// are never lost here; a test hook loses one.
class NGfxDX6Surface : public NGfxSurface {
public:
    NSYS_DECLARE_CLASS(NGfxDX6Surface, NGfxSurface);

    explicit NGfxDX6Surface(NGfxInterface* owner) noexcept;
    ~NGfxDX6Surface() override;

    // A surface of the description's size; without a format it takes the
    // interface's. False for a format without a raster table or a size that
    // does not fit memory.
    [[nodiscard]] bool Create(const NGfxSurfaceDesc& desc);
    // Display table unlocked, software table locked; then the base reset.
    bool Reset() override;
    bool IsLost() const override { return m_lost.load(); }
    bool Restore() override;

    // Loses the surface (contents kept, a lock fails); restoreFails makes
    // Restore answer false and keep it lost.
    void SimulateLoss(bool restoreFails);

    bool IsDirty() const noexcept { return m_dirty.load(); }
    void MarkDirty() noexcept { m_dirty.store(true); }
    void ClearDirty() noexcept { m_dirty.store(false); }

private:
    NGfxPixelStore m_store;
    std::atomic<bool> m_lost{false};
    bool m_restoreFails = false;
    std::atomic<bool> m_dirty{false};
};
