#pragma once

#include "Gfx/NGfxPixelStore.h"
#include "Gfx/NGfxSurface.h"

// A surface in process memory: its own, or the caller's (which must outlive
// it). Every pixel routine needs the lock, which publishes the memory.
class NGfxMemSurface : public NGfxSurface {
public:
    NSYS_DECLARE_CLASS(NGfxMemSurface, NGfxSurface);

    explicit NGfxMemSurface(NGfxInterface* owner) noexcept;
    ~NGfxMemSurface() override;

    // False for caps beyond plain memory use, a missing format or one without
    // a raster table, alpha bits, a destination key, mip-maps, a texture
    // stage, or a size that does not fit memory.
    [[nodiscard]] bool Create(const NGfxSurfaceDesc& desc);
    // Picks the software table of the depth for both states, then resets.
    bool Reset() override;
    bool IsLost() const override { return false; }
    bool Restore() override { return true; }

    bool OwnsMemory() const noexcept { return m_store.Get() != nullptr; }

private:
    NGfxPixelStore m_store;
};
