#pragma once

#include <cstdint>
#include <span>

class NGfxImage;
class NGfxImageTE;
class NGfxMemSurface;
class NGfxSurface;

struct SamplePoint {
    int32_t x = 0;
    int32_t y = 0;
};

// A memory surface in the display's format (565 unless asked otherwise),
// locked for its whole life, on which the park draws its placeholder art:
// the surface's own raster routines plus filled convex polygons (isometric
// faces), outlines, ellipses and labels in a small built-in font. Colours are
// engine colours (red in byte 0, green 1, blue 2); drawing is clipped to the
// canvas.
class SampleCanvas {
public:
    SampleCanvas(int32_t width, int32_t height, uint32_t formatId);
    SampleCanvas(int32_t width, int32_t height);
    ~SampleCanvas();
    SampleCanvas(const SampleCanvas&) = delete;
    SampleCanvas& operator=(const SampleCanvas&) = delete;

    int32_t Width() const noexcept { return m_width; }
    int32_t Height() const noexcept { return m_height; }
    NGfxSurface& Surface() noexcept;
    // A colour as the canvas's pixel value.
    uint32_t Native(uint32_t color) const;
    uint32_t PixelAt(int32_t x, int32_t y);

    void Fill(uint32_t color);
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color);
    void Line(SamplePoint from, SamplePoint to, uint32_t color);
    // A convex polygon, its corners in order; pixels whose centres lie inside.
    void FillPolygon(std::span<const SamplePoint> corners, uint32_t color);
    // The closed outline through the corners.
    void Outline(std::span<const SamplePoint> corners, uint32_t color);
    // The ellipse of radii rx, ry centred on (cx, cy).
    void FillEllipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t color);
    // One line of text with its top-left corner at (x, y).
    void Text(int32_t x, int32_t y, const char* text, uint32_t color);

    // Copies of the canvas: a raw image, or the run-length image of all
    // pixels but those of the key colour.
    NGfxImage* ToImage() const;
    NGfxImageTE* ToRunImage(uint32_t keyColor) const;

private:
    void Span(int32_t y, int32_t left, int32_t right, uint32_t native);

    int32_t m_width;
    int32_t m_height;
    NGfxMemSurface* m_surface;
};
