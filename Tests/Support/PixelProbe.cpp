/*
 * Turns a rectangle of a surface into a list of native pixel values and builds test checks on that
 * list. Read is the one method that locks the surface and looks at its memory; the others go
 * through it, so each call takes and gives back the lock for itself. A failing check calls
 * Describe, which reads the region again for the message.
 */
#include "Support/PixelProbe.h"

#include <cstdio>
#include <cstring>

#include "Gfx/NGfxSurface.h"

namespace {

// Puts the value together low byte first, whatever the host's byte order: the bytes 34 12 (hex)
// give 0x1234. The shift limits bytes to 4.
uint32_t LoadPixel(const uint8_t* pixel, uint32_t bytes)
{
    uint32_t value = 0;
    for (uint32_t i = 0; i < bytes; ++i)
        value |= uint32_t{pixel[i]} << (8 * i);
    return value;
}

}  // namespace

std::vector<uint32_t> PixelProbe::Read(const NGfxRect& rect) const
{
    std::vector<uint32_t> pixels;
    if (!m_surface.Lock()) {
        ADD_FAILURE() << "PixelProbe: the surface does not lock";
        return pixels;
    }
    const uint8_t* base = m_surface.GetDesc().GetMemory();
    const ptrdiff_t pitch = m_surface.GetDesc().pitch;
    const uint32_t bytes = m_surface.GetPixelFormat().BytesPerPixel();
    const NGfxRect bounds{0, 0, m_surface.GetWidth(), m_surface.GetHeight()};
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        for (int32_t x = rect.left; x < rect.right; ++x) {
            // A point outside still adds an entry, so the list keeps one value for each point and
            // Describe can walk it with a running index. The failure is recorded without ending
            // the test.
            if (!base || !bounds.Contains(x, y)) {
                ADD_FAILURE() << "PixelProbe: (" << x << ", " << y << ") is outside the surface";
                pixels.push_back(0);
                continue;
            }
            // The pitch counts bytes: at 2 bytes a pixel and a pitch of 1280, (3, 2) lies at 2 *
            // 1280 + 3 * 2 = 2566.
            pixels.push_back(LoadPixel(base + y * pitch + ptrdiff_t{x} * bytes, bytes));
        }
    }
    m_surface.Unlock();
    return pixels;
}

uint32_t PixelProbe::At(int32_t x, int32_t y) const
{
    return Read(NGfxRect{x, y, x + 1, y + 1}).front();
}

std::string PixelProbe::Describe(const NGfxRect& rect) const
{
    const std::vector<uint32_t> pixels = Read(rect);
    std::string text;
    char cell[16];
    size_t index = 0;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        std::snprintf(cell, sizeof cell, "%4d:", y);
        text += cell;
        for (int32_t x = rect.left; x < rect.right; ++x) {
            std::snprintf(cell, sizeof cell, " %X", pixels[index++]);
            text += cell;
        }
        text += '\n';
    }
    return text;
}

::testing::AssertionResult PixelProbe::IsFilled(const NGfxRect& rect, uint32_t native) const
{
    const std::vector<uint32_t> pixels = Read(rect);
    for (uint32_t pixel : pixels) {
        if (pixel != native)
            return ::testing::AssertionFailure() << "expected every pixel " << std::hex << native << ", found:\n"
                                                 << Describe(rect);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PixelProbe::Holds(const NGfxRect& rect, const std::vector<uint32_t>& expected) const
{
    if (Read(rect) == expected)
        return ::testing::AssertionSuccess();
    std::string wanted;
    char cell[16];
    size_t index = 0;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        // A list of the wrong length has failed the comparison already; the second bound keeps a
        // short one from being read past its end.
        for (int32_t x = rect.left; x < rect.right && index < expected.size(); ++x) {
            std::snprintf(cell, sizeof cell, " %X", expected[index++]);
            wanted += cell;
        }
        wanted += '\n';
    }
    return ::testing::AssertionFailure() << "expected:\n" << wanted << "found:\n" << Describe(rect);
}
