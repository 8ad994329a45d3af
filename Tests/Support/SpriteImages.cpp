/*
 * Builds test sprites: 16-bit pixels become bytes, SampleRunEncoder turns these into runs, and the
 * runs are copied into a newly created image. PatternPixels supplies suitable input.
 */
#include "Support/SpriteImages.h"

#include <algorithm>

#include "SamplePark/SampleRunEncoder.h"

bool MakeSprite(NGfxImageTE& image, const std::vector<uint16_t>& pixels, const SpriteSpec& spec)
{
    std::vector<uint8_t> bytes(pixels.size() * 2);
    // Low byte first: 0x1234 becomes 0x34, 0x12.
    for (size_t i = 0; i < pixels.size(); ++i) {
        bytes[2 * i] = uint8_t(pixels[i]);
        bytes[2 * i + 1] = uint8_t(pixels[i] >> 8);
    }
    const std::vector<uint8_t> runs =
        SampleRunEncoder::Encode(bytes.data(), spec.width, spec.height, int64_t(spec.width) * 2, 2, 0);
    NGfxImageDesc desc;
    desc.width = uint16_t(spec.width);
    desc.height = uint16_t(spec.height);
    desc.pixelFormatId = uint16_t(spec.formatId);
    desc.flags = NGfxImageDesc::kRuns;
    // A fullWidth of 0 means the sprite's own width.
    desc.fullWidth = spec.fullWidth ? spec.fullWidth : uint16_t(spec.width);
    desc.fullHeight = uint16_t(spec.height);
    desc.hotSpotX = spec.hotSpotX;
    desc.hotSpotY = spec.hotSpotY;
    desc.dataSize = uint32_t(runs.size());
    if (!image.Create(desc, nullptr, true, nullptr, false))
        return false;
    // Create must come first, with dataSize set to the run length, as the copy does no bounds
    // check.
    std::copy(runs.begin(), runs.end(), image.GetPixels());
    return true;
}

std::vector<uint16_t> PatternPixels(int32_t width, int32_t height)
{
    std::vector<uint16_t> pixels(size_t(width) * size_t(height));
    // Pixels where 7x + 3y divides by 5 are holes, such as (0,0) and (1,1); (1,0) gives 0x0841 +
    // 37 = 0x0866.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] =
                (x * 7 + y * 3) % 5 == 0 ? 0 : uint16_t(0x0841 + 37 * x + 1031 * y);
    return pixels;
}
