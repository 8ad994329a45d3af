#pragma once

#include "Gfx/NGfxElement.h"
#include "Gfx/NGfxImage.h"
#include "Sys/NSysRef.h"

// A whole image, at a point, tiled or centred by the draw mode. A colour
// mode of NGfxImage::kColorKey keys out the element's colour.
class NGfxElementImage : public NGfxElement {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxElementImage, NGfxElement);

    // "Filename" (required) through the global factory; "TransparentColor"
    // {r, g, b} keys that colour out. An image that does not load leaves the
    // element empty and still answers true.
    bool Import(const NSysScriptValue* parameters) override;
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    void Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject* window) override;

    void SetImage(NGfxImage* image) noexcept { m_image.Reset(image); }
    NGfxImage* GetImage() const noexcept { return m_image.Get(); }
    // color is an engine colour (red low), kept in the image's pixel format.
    void SetColorMode(uint32_t mode, uint32_t color) noexcept;
    uint32_t GetColorMode() const noexcept { return m_colorMode; }
    uint32_t GetColor() const noexcept { return m_color; }

private:
    NSysRef<NGfxImage> m_image;
    uint32_t m_colorMode = 0;
    uint32_t m_color = 0;
};
