/*
 * Converts rows of pixels between direct-colour layouts, and from 8-bit indices to native pixels
 * through a table. Direct pixels are loaded as integers, each channel is widened to 8 bits and
 * then placed in the target layout, so 8 bits per channel is the common ground between formats.
 * For indexed pixels, NGfxPadPalette brings a palette to 256 entries, NGfxNativePalette turns
 * these into native values and NGfxMapIndexedPixels looks them up.
 */
#include "Gfx/NGfxPixelConvert.h"

#include <cstdlib>

uint32_t NGfxLoadPixel(const uint8_t* p, int32_t bytes) noexcept
{
    uint32_t value = 0;
    for (int32_t i = 0; i < bytes; ++i)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

void NGfxStorePixel(uint8_t* p, int32_t bytes, uint32_t value) noexcept
{
    for (int32_t i = 0; i < bytes; ++i)
        p[i] = uint8_t(value >> (8 * i));
}

// Channels wider than 8 bits have a negative loss: they are narrowed instead.
uint32_t NGfxWidenChannel(uint32_t value, uint32_t maximum, int32_t shift, int32_t loss) noexcept
{
    // Five bits: 31 << 3 = 248, so the low bits stay 0 and full intensity does not reach 255. Ten
    // bits have loss -2: 1023 >> 2 = 255. A maximum of 0 gives 0.
    const uint32_t v = (value >> shift) & maximum;
    return loss >= 0 ? v << loss : v >> -loss;
}

uint32_t NGfxPlaceChannel(uint32_t e8, uint32_t maximum, int32_t shift, int32_t loss) noexcept
{
    // For a 5-bit channel at shift 10, 200 >> 3 = 25 and 25 << 10 = 0x6400. The mask keeps a
    // channel out of its neighbours' bits.
    const uint32_t v = (loss >= 0 ? e8 >> loss : e8 << -loss) & maximum;
    return v << shift;
}

void NGfxMatchPalette(const NGfxPaletteEntry* source, const NGfxPaletteEntry* target, uint8_t* map) noexcept
{
    for (int32_t i = 0; i < 256; ++i) {
        int32_t best = 0;
        int32_t bestDistance = INT32_MAX;
        for (int32_t j = 0; j < 256; ++j) {
            // The bytes promote to int, so differences may be negative before abs; the largest sum
            // is 765. The flags do not count.
            const int32_t distance = std::abs(source[i].red - target[j].red) +
                                     std::abs(source[i].green - target[j].green) +
                                     std::abs(source[i].blue - target[j].blue);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = j;
            }
        }
        map[i] = uint8_t(best);
    }
}

void NGfxMapIndexedPixels(const uint32_t* table, uint8_t* target, int64_t targetPitch, int32_t targetBytes,
                          const uint8_t* source, int64_t sourcePitch, int32_t width, int32_t height) noexcept
{
    for (int32_t y = 0; y < height; ++y) {
        // The 64-bit pitch keeps the row offset from overflowing, and a negative pitch walks the
        // rows upwards in memory.
        const uint8_t* in = source + y * sourcePitch;
        uint8_t* out = target + y * targetPitch;
        for (int32_t x = 0; x < width; ++x)
            NGfxStorePixel(out + x * targetBytes, targetBytes, table[in[x]]);
    }
}

void NGfxConvertPixels(const NGfxPixelFormat& targetFormat, uint8_t* target, int64_t targetPitch, int32_t width,
                       int32_t height, const uint8_t* source, int64_t sourcePitch, const NGfxPixelFormat& sourceFormat,
                       int32_t sourceBytes, int32_t targetBytes) noexcept
{
    if (targetBytes == 0)
        return;
    const NGfxPixelFormat& s = sourceFormat;
    const NGfxPixelFormat& t = targetFormat;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = source + y * sourcePitch;
        uint8_t* out = target + y * targetPitch;
        for (int32_t x = 0; x < width; ++x) {
            // The whole pixel is read before its target is written, which is what permits
            // converting in place. With larger target pixels, a write would reach source pixels
            // not yet read.
            const uint32_t v = NGfxLoadPixel(in + x * sourceBytes, sourceBytes);
            const uint32_t red = NGfxWidenChannel(v, s.redMax, s.redShift, s.redLoss);
            const uint32_t green = NGfxWidenChannel(v, s.greenMax, s.greenShift, s.greenLoss);
            const uint32_t blue = NGfxWidenChannel(v, s.blueMax, s.blueShift, s.blueLoss);
            const uint32_t alpha = NGfxWidenChannel(v, s.alphaMax, s.alphaShift, s.alphaLoss);
            uint8_t* p = out + x * targetBytes;
            // Three-byte targets take the 8-bit channels directly, without their maxima and
            // losses, and drop alpha. A red shift of 16 stores blue first, a red shift of 0 stores
            // red first.
            if (targetBytes == 3) {
                const bool blueFirst = t.redShift != 0;
                p[0] = uint8_t(blueFirst ? blue : red);
                p[1] = uint8_t(green);
                p[2] = uint8_t(blueFirst ? red : blue);
                continue;
            }
            NGfxStorePixel(p, targetBytes,
                           NGfxPlaceChannel(red, t.redMax, t.redShift, t.redLoss) |
                               NGfxPlaceChannel(green, t.greenMax, t.greenShift, t.greenLoss) |
                               NGfxPlaceChannel(blue, t.blueMax, t.blueShift, t.blueLoss) |
                               NGfxPlaceChannel(alpha, t.alphaMax, t.alphaShift, t.alphaLoss));
        }
    }
}

void NGfxPadPalette(const NGfxPaletteEntry* palette, uint32_t count, NGfxPaletteEntry* out) noexcept
{
    // A null palette gives 256 black entries whatever the count is; entries past 256 are ignored.
    // Copied entries keep their flags.
    for (uint32_t i = 0; i < 256; ++i)
        out[i] = palette && i < count ? palette[i] : NGfxPaletteEntry{};
}

void NGfxNativePalette(const NGfxPaletteEntry* palette, const NGfxPixelFormat& format, uint32_t* table) noexcept
{
    // Packs red into byte 0, green into 1 and blue into 2, the order ToNative expects. All 256
    // entries are read, so shorter palettes must be padded first.
    for (int32_t i = 0; i < 256; ++i)
        table[i] = format.ToNative(uint32_t(palette[i].red) | uint32_t(palette[i].green) << 8 |
                                   uint32_t(palette[i].blue) << 16);
}
