#pragma once

#include "Gfx/NGfxSystem.h"

// The video system of plain process memory: one adapter with one driver that
// lists no modes, and interfaces that only make memory surfaces.
class NGfxMemSystem : public NGfxSystem {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxMemSystem, NGfxSystem);

    static constexpr const char* kAdapterName = "NORVO memory driver";
    static constexpr const char* kDriverName = "NORVO memory device";

    bool Init() override;
    NGfxInterface* CreateInterface(PlatMainWindow* window) override;
};
