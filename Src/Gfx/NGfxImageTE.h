#pragma once

#include <cstdint>

#include "Gfx/NGfxImage.h"

// A sprite kept as transparency runs: per row, counts of transparent pixels
// to skip and of opaque pixels stored in the image's format (see
// NGfxRunBlit.h). Drawing copies only the opaque pixels and needs no key. An
// image with the raw flag behaves exactly as an NGfxImage.
class NGfxImageTE : public NGfxImage {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxImageTE, NGfxImage);

    bool ConvertFormat(uint32_t formatId, uint32_t pitch, const NGfxPaletteEntry* palette) override;
    bool IsTransparentAt(int32_t x, int32_t y) const override;
    // Clipped as NGfxImage::Draw; flags and colour are not used.
    void Draw(NGfxSurface* target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
              int32_t sourceY, uint32_t flags, uint32_t color) const override;
    void DrawAt(NGfxSurface* target, int32_t x, int32_t y, uint32_t flags, uint32_t color) const override;
    void SwapByteOrder() override;

    // The first control byte of a row.
    static const uint8_t* FindRow(const uint8_t* data, int32_t row, int32_t bytesPerPixel) noexcept;
    // 565 run pixels to 555 in place.
    static void Convert565To555(uint8_t* data, int32_t rows) noexcept;
};
