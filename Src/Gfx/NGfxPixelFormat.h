#pragma once

#include <cstdint>

// The layout of one pixel, named everywhere by a small id: 0 to 12 are built
// in, other layouts are registered on first sight (13 and up, for the run).
// A channel's value is (pixel >> shift) & maximum; its loss is 8 minus its
// width, negative for channels wider than 8 bits.
struct NGfxPixelFormat {
    static constexpr uint32_t kAlphaFlag = 1;
    static constexpr uint32_t kNone = 0;
    static constexpr uint32_t kIndexed8 = 1;
    static constexpr uint32_t kRgb555 = 2;
    static constexpr uint32_t kRgb565 = 3;
    static constexpr uint32_t kRgb24 = 4;
    static constexpr uint32_t kBgr24 = 5;
    static constexpr uint32_t kArgb32 = 6;
    static constexpr uint32_t kAbgr32 = 7;
    static constexpr uint32_t kRgba32 = 8;
    static constexpr uint32_t kBgra32 = 9;
    static constexpr uint32_t kRgb332 = 10;
    static constexpr uint32_t kArgb1555 = 11;
    static constexpr uint32_t kArgb4444 = 12;
    static constexpr uint32_t kFirstRegistered = 13;

    uint32_t flags = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t redMax = 0;
    uint32_t greenMax = 0;
    uint32_t blueMax = 0;
    uint32_t alphaMax = 0;
    int32_t redShift = 0;
    int32_t redLoss = 0;
    int32_t greenShift = 0;
    int32_t greenLoss = 0;
    int32_t blueShift = 0;
    int32_t blueLoss = 0;
    int32_t alphaShift = 0;
    int32_t alphaLoss = 0;

    // The record of an id; null for an id neither built in nor registered.
    static const NGfxPixelFormat* Get(uint32_t id);
    // The id of the layout with these masks, registered when new. All masks
    // zero name the first built-in format of that bit count.
    static uint32_t FindOrRegister(uint32_t alphaFlag, uint32_t bitsPerPixel, uint32_t redMask, uint32_t greenMask,
                                   uint32_t blueMask, uint32_t alphaMask);
    static void GetMasks(const NGfxPixelFormat& format, uint32_t& red, uint32_t& green, uint32_t& blue,
                         uint32_t& alpha);
    static bool Equals(const NGfxPixelFormat& a, const NGfxPixelFormat& b) { return a == b; }

    // Engine colour (red byte 0, green 1, blue 2, alpha 3) to a pixel value;
    // alpha contributes nothing.
    uint32_t ToNative(uint32_t color) const noexcept;
    // A pixel value to an engine colour, alpha included.
    uint32_t ToColor(uint32_t native) const noexcept;
    // Bytes per pixel, rounded up.
    uint32_t BytesPerPixel() const noexcept { return (bitsPerPixel + 7) / 8; }

    bool operator==(const NGfxPixelFormat&) const = default;
};
