#pragma once

#include <functional>

#include "Rules/DrawTarget.h"

class NGfxSurface;

// The playfield's draw target over an engine surface: its state is the
// surface's origin, view and clip, and an image draws itself at full size
// with the layer's flags (a run-length image shears, halves, mirrors and
// applies its effect by them). The surface is asked for at each call, since
// the program's back page changes at every flip; with none, nothing draws.
class SurfaceDrawTarget : public DrawTarget {
public:
    using SurfaceSource = std::function<NGfxSurface*()>;

    explicit SurfaceDrawTarget(SurfaceSource surface) : m_surface(std::move(surface)) {}

    State GetState() const override;
    void SetState(const State& state) override;
    bool SetOrigin(int32_t x, int32_t y) override;
    void SetViewRect(const PlatRect& rect) override;
    bool SetClipRect(const PlatRect& rect) override;
    void DrawImage(const NGfxImage& image, int32_t x, int32_t y, int32_t flags) override;

private:
    SurfaceSource m_surface;
};
