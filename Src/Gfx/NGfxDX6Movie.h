#pragma once

#include <functional>
#include <memory>

#include "Gfx/NGfxDXMovie.h"

// The film class the application names: its decoder comes from a factory
// (FFmpeg unless a test puts a fake in), its frames are converted into the
// target's 16-bit format and blitted into the destination rectangle.
class NGfxDX6Movie : public NGfxDXMovie {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxDX6Movie, NGfxDXMovie);

    // Null when no decoder can be made.
    using DecoderFactory = std::function<std::unique_ptr<PlatMovieDecoder>()>;

    // Replaces the factory of every film opened from now on; an empty one
    // puts back FFmpeg's. Returns the factory replaced.
    static DecoderFactory SetDecoderFactory(DecoderFactory factory);

    bool CreateStream(NGfxSurface* target) override;
    void BlitFrame(NGfxSurface* target) override;
};
