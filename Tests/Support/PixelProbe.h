#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Gfx/NGfxRect.h"

class NGfxSurface;

// Reads a surface's pixels (surface coordinates, native values), locking it
// for the read. A failed check prints the region as rows of hex values.
class PixelProbe {
public:
    explicit PixelProbe(NGfxSurface& surface) : m_surface(surface) {}

    uint32_t At(int32_t x, int32_t y) const;
    // Every pixel of the rectangle, row by row.
    std::vector<uint32_t> Read(const NGfxRect& rect) const;
    // Every pixel of the rectangle holds native.
    ::testing::AssertionResult IsFilled(const NGfxRect& rect, uint32_t native) const;
    // The rectangle holds the expected pixels, row by row.
    ::testing::AssertionResult Holds(const NGfxRect& rect, const std::vector<uint32_t>& expected) const;
    // The region as text, one row per line.
    std::string Describe(const NGfxRect& rect) const;

private:
    NGfxSurface& m_surface;
};
