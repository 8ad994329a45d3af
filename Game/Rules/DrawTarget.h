#pragma once

#include <cstdint>

#include "Plat/PlatRect.h"

class NGfxImage;

// The surface that the playfield's draw layers draw on: its origin, view and
// clip rectangles, saved and restored around a layer's drawing, and the
// drawing of one animation layer's image. The graphics surface implements it.
class DrawTarget {
public:
    struct State {
        int32_t originX = 0;
        int32_t originY = 0;
        PlatRect view;
        PlatRect clip;

        friend bool operator==(const State&, const State&) = default;
    };

    virtual ~DrawTarget() = default;

    virtual State GetState() const = 0;
    virtual void SetState(const State& state) = 0;
    virtual bool SetOrigin(int32_t x, int32_t y) = 0;
    virtual void SetViewRect(const PlatRect& rect) = 0;
    virtual bool SetClipRect(const PlatRect& rect) = 0;
    // The image at (x, y) in view coordinates, with the layer's draw flags.
    virtual void DrawImage(const NGfxImage& image, int32_t x, int32_t y, int32_t flags) = 0;
};
