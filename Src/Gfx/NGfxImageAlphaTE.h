#pragma once

#include <cstdint>

#include "Gfx/NGfxImage.h"

// An image with soft edges: alpha reduced to nine levels and kept per run
// (see NGfxAlphaBlend.h), blended into 555 and 565 pages. An image with the
// raw flag behaves exactly as an NGfxImage until Compress.
class NGfxImageAlphaTE : public NGfxImage {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxImageAlphaTE, NGfxImage);

    // Raw images of more than 8 bits become alpha runs of 32-bit ARGB pixels.
    // A format without alpha counts as fully opaque.
    [[nodiscard]] bool Compress();
    bool ConvertFormat(uint32_t formatId, uint32_t pitch, const NGfxPaletteEntry* palette) override;
    bool IsTransparentAt(int32_t x, int32_t y) const override;
    // Clipped as NGfxImage::Draw, into 16-bit targets only, from images in
    // 555, 1555 or 565; flags and colour are not used.
    void Draw(NGfxSurface* target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
              int32_t sourceY, uint32_t flags, uint32_t color) const override;
    void DrawAt(NGfxSurface* target, int32_t x, int32_t y, uint32_t flags, uint32_t color) const override;
    void SwapByteOrder() override;

    // Encodes rows of 32-bit ARGB pixels into out (null only counts); the
    // size of the run data.
    static uint64_t EncodeRows(const uint8_t* source, int64_t sourcePitch, int32_t width, int32_t height,
                               uint8_t* out) noexcept;
};
