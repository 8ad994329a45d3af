#pragma once

#include <cstdint>
#include <memory>

#include "Gfx/NGfxMemSystem.h"
#include "Gfx/NGfxSurface.h"

// Memory surfaces for tests, from a memory video system of their own.
class MemSurfaces {
public:
    struct Destroyer {
        void operator()(NGfxSurface* surface) const { surface->Destroy(); }
    };
    using Surface = std::unique_ptr<NGfxSurface, Destroyer>;

    MemSurfaces();

    // A new surface; the test fails when it cannot be made.
    Surface Make(int32_t width, int32_t height, uint32_t formatId);
    // Null when the description is refused.
    Surface Make(const NGfxSurfaceDesc& desc);
    NGfxInterface& Interface() { return *m_interface; }

private:
    NGfxMemSystem m_system;
    NGfxInterface* m_interface = nullptr;
};
