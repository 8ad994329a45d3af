/*
 * Turns direct-colour pixels into 8-bit indices and a palette in two passes over the source. The
 * first pass feeds each pixel to the octree, BuildPalette then fixes the colours, and the second
 * pass looks up each pixel's index.
 */
#include "Gfx/NGfxQuantizeToPalette.h"

#include "Gfx/NGfxOctree.h"
#include "Gfx/NGfxPixelConvert.h"

namespace {

struct Rgb {
    uint8_t red, green, blue;
};

Rgb ColorAt(const NGfxPixelFormat& f, const uint8_t* p, int32_t bytes) noexcept
{
    const uint32_t v = NGfxLoadPixel(p, bytes);
    return {uint8_t(NGfxWidenChannel(v, f.redMax, f.redShift, f.redLoss)),
            uint8_t(NGfxWidenChannel(v, f.greenMax, f.greenShift, f.greenLoss)),
            uint8_t(NGfxWidenChannel(v, f.blueMax, f.blueShift, f.blueLoss))};
}

}  // namespace

bool NGfxQuantizeToPalette(const NGfxPixelFormat&, uint8_t* target, int64_t targetPitch, NGfxPaletteEntry* palette,
                           int32_t paletteCount, const NGfxPixelFormat& sourceFormat, const uint8_t* source,
                           int64_t sourcePitch, int32_t sourceBytes, int32_t width, int32_t height)
{
    // BuildPalette clears and may fill all 256 entries, so a shorter palette is refused before
    // anything is written.
    if (paletteCount < NGfxOctree::kMaxColors)
        return false;
    NGfxOctree tree;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const Rgb c = ColorAt(sourceFormat, source + y * sourcePitch + x * sourceBytes, sourceBytes);
            tree.AddColor(c.red, c.green, c.blue);
        }
    tree.BuildPalette(palette);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Reads the colour exactly as the first pass did, so the lookup follows a path that
            // exists in the tree and ends at a numbered leaf.
            const Rgb c = ColorAt(sourceFormat, source + y * sourcePitch + x * sourceBytes, sourceBytes);
            target[y * targetPitch + x] = tree.MapColor(c.red, c.green, c.blue);
        }
    return true;
}
