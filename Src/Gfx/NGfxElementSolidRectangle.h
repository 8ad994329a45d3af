#pragma once

#include <cstdint>

#include "Gfx/NGfxElement.h"

// A filled rectangle with a one-pixel border, each part switchable. Colours
// are engine colours (red low), converted to the target's format when drawn.
class NGfxElementSolidRectangle : public NGfxElement {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxElementSolidRectangle, NGfxElement);

    // "FillColor" {r, g, b} (required), "FillBorderColor" {r, g, b} and
    // "Size" {width, height}.
    bool Import(const NSysScriptValue* parameters) override;
    int32_t GetWidth() override { return m_width; }
    int32_t GetHeight() override { return m_height; }
    // The surface's drawing colour is the same afterwards.
    void Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject* window) override;

    void SetFillColor(uint32_t color) noexcept { m_fillColor = color; }
    void SetFill(bool fill) noexcept { m_fill = fill; }
    void SetBorder(bool border, uint32_t color) noexcept
    {
        m_border = border;
        m_borderColor = color;
    }
    void SetSize(int32_t width, int32_t height) noexcept
    {
        m_width = width;
        m_height = height;
    }

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_fill = true;
    uint32_t m_fillColor = 0;
    bool m_border = true;
    uint32_t m_borderColor = 0xFFFFFF;
};
