#pragma once

#include "Gfx/NGfxInterface.h"

class NGfxMemSystem;

// An interface that makes surfaces in process memory; it has no mode and
// shows nothing. Its surfaces are not tracked: callers destroy them.
class NGfxMemInterface : public NGfxInterface {
public:
    NSYS_DECLARE_CLASS(NGfxMemInterface, NGfxInterface);

    NGfxMemInterface(NGfxMemSystem* system, PlatMainWindow* window);
    ~NGfxMemInterface() override;

    // Does nothing: 0.
    int32_t SetMode(const NGfxDisplayMode& request) override;
    void Flip() override {}
    NGfxSurface* CreateSurface(const NGfxSurfaceDesc& desc) override;
    bool GetMemoryInfo(NGfxMemoryInfo&) override { return false; }
};
