/*
 * Draws simple shapes and text into a locked memory surface and hands the result out as images.
 * Public drawing calls take engine colours and convert them once through Native, then set the
 * surface's current colour and call its raster routines. Filled polygons and ellipses are worked
 * out row by row, and a pixel belongs to the shape when its centre does. The lock taken in the
 * constructor lasts until the destructor, so pixels can be drawn, read and copied at any time
 * between.
 */
#include "SamplePark/SampleCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Gfx/NGfxImageTE.h"
#include "Gfx/NGfxMemSurface.h"
#include "SamplePark/SamplePixelFont.h"
#include "SamplePark/SampleRunEncoder.h"

SampleCanvas::SampleCanvas(int32_t width, int32_t height, uint32_t formatId)
    : m_width(width), m_height(height), m_surface(new NGfxMemSurface(nullptr))
{
    // Only the pixels' allocation fails (a memory surface's lock cannot); a
    // canvas without them cannot be drawn on. No destructor runs for a
    // constructor that throws, so the surface goes first.
    if (!m_surface->Create(NGfxSurfaceDesc(uint32_t(width), uint32_t(height), formatId)) || !m_surface->Lock()) {
        m_surface->Destroy();
        throw std::bad_alloc();
    }
}

SampleCanvas::SampleCanvas(int32_t width, int32_t height) : SampleCanvas(width, height, NGfxPixelFormat::kRgb565) {}

SampleCanvas::~SampleCanvas()
{
    // The lock from the constructor is given back before the surface goes.
    m_surface->Unlock();
    m_surface->Destroy();
}

NGfxSurface& SampleCanvas::Surface() noexcept
{
    return *m_surface;
}

uint32_t SampleCanvas::Native(uint32_t color) const
{
    return m_surface->ToNative(color);
}

// Gives the pixel in the surface's own format, so compare it with Native(color) and not with an
// engine colour.
uint32_t SampleCanvas::PixelAt(int32_t x, int32_t y)
{
    return m_surface->GetPixel(x, y);
}

void SampleCanvas::Fill(uint32_t color)
{
    FillRect(0, 0, m_width, m_height, color);
}

void SampleCanvas::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color)
{
    m_surface->SetColor(Native(color));
    m_surface->FillRect(left, top, right, bottom);
}

// Takes a colour that is already native, so a shape converts its colour once and not for every
// row. The right end is exclusive.
void SampleCanvas::Span(int32_t y, int32_t left, int32_t right, uint32_t native)
{
    m_surface->SetColor(native);
    m_surface->HLine(left, right, y);
}

// Bresenham's line for all directions, in whole numbers. From (0,0) to (3,1), error starts at 3 -
// 1 = 2 and the pixels are (0,0), (1,0), (2,1) and (3,1). Both ends are drawn, and equal ends give
// one pixel.
void SampleCanvas::Line(SamplePoint from, SamplePoint to, uint32_t color)
{
    m_surface->SetColor(Native(color));
    const int32_t dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int32_t stepX = from.x < to.x ? 1 : -1, stepY = from.y < to.y ? 1 : -1;
    int32_t error = dx + dy;
    for (SamplePoint p = from;;) {
        m_surface->PutPixel(p.x, p.y);
        if (p.x == to.x && p.y == to.y)
            return;
        // Taken once before either step: both tests must see the same error, or diagonal moves
        // would go wrong.
        const int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            p.y += stepY;
        }
    }
}

void SampleCanvas::FillPolygon(std::span<const SamplePoint> corners, uint32_t color)
{
    if (corners.size() < 3)
        return;
    const uint32_t native = Native(color);
    int32_t top = corners[0].y, bottom = corners[0].y;
    for (const SamplePoint& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // The bottom row is left out because its centre lies below every corner.
    for (int32_t y = top; y < bottom; ++y) {
        // Where the edges cross the row's centre line.
        const double centre = y + 0.5;
        // Start values that any crossing replaces; left above right means an empty row, and both
        // still fit an int32_t after rounding.
        double left = 1e9, right = -1e9;
        for (size_t i = 0; i < corners.size(); ++i) {
            const SamplePoint& a = corners[i];
            const SamplePoint& b = corners[(i + 1) % corners.size()];
            // Only edges with ends on opposite sides of the centre line cross it. This also skips
            // level edges, so the division below never has a zero divisor.
            if ((a.y <= centre) == (b.y <= centre))
                continue;
            const double x = a.x + (centre - a.y) * (b.x - a.x) / double(b.y - a.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // Pixels whose centres lie between the crossings.
        const int32_t first = int32_t(std::ceil(left - 0.5)), end = int32_t(std::ceil(right - 0.5));
        // Crossings at 1.0 and 3.0 give first 1 and end 3, so pixels 1 and 2 are filled. Both ends
        // round up alike, so a neighbour starting at 3.0 begins at pixel 3, without gap or
        // overlap.
        if (first < end)
            Span(y, first, end, native);
    }
}

// The remainder joins the last corner back to the first. Lines include their end pixels, so the
// outline also covers the right and bottom corners that FillPolygon leaves out.
void SampleCanvas::Outline(std::span<const SamplePoint> corners, uint32_t color)
{
    for (size_t i = 0; i < corners.size(); ++i)
        Line(corners[i], corners[(i + 1) % corners.size()], color);
}

// The centre is the corner between pixels, so the shape is exactly 2 * ry rows high. With both
// radii 2 around (0,0), row -2 has v = -0.75 and half about 1.32, which fills pixels -1 and 0.
void SampleCanvas::FillEllipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t color)
{
    if (rx <= 0 || ry <= 0)
        return;
    const uint32_t native = Native(color);
    for (int32_t y = cy - ry; y < cy + ry; ++y) {
        const double v = (y + 0.5 - cy) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - v * v));
        const int32_t first = int32_t(std::ceil(cx - half - 0.5)), end = int32_t(std::ceil(cx + half - 0.5));
        if (first < end)
            Span(y, first, end, native);
    }
}

// Bit 4 of a glyph row is its leftmost column, so 0x14 sets columns 0 and 2. Clear bits draw
// nothing and leave the background showing.
void SampleCanvas::Text(int32_t x, int32_t y, const char* text, uint32_t color)
{
    m_surface->SetColor(Native(color));
    for (; *text; ++text, x += SamplePixelFont::kAdvance) {
        const auto& rows = SamplePixelFont::Glyph(*text);
        for (int32_t row = 0; row < SamplePixelFont::kHeight; ++row)
            for (int32_t column = 0; column < SamplePixelFont::kWidth; ++column)
                if (rows[size_t(row)] & (0x10 >> column))
                    m_surface->PutPixel(x + column, y + row);
    }
}

// The caller owns the new image; null means that the copy could not be made.
NGfxImage* SampleCanvas::ToImage() const
{
    auto* image = new NGfxImage;
    if (!image->CreateFromSurface(m_surface)) {
        delete image;
        return nullptr;
    }
    return image;
}

// The key is matched as a native value, so in 565 a colour that differs from the key only in the
// lost low bits is left out too. Choose a key well away from the colours drawn.
NGfxImageTE* SampleCanvas::ToRunImage(uint32_t keyColor) const
{
    const NGfxSurfaceDesc& desc = m_surface->GetDesc();
    return SampleRunEncoder::MakeImage(desc.GetMemory(), m_width, m_height, desc.pitch, desc.pixelFormatId,
                                       Native(keyColor));
}
