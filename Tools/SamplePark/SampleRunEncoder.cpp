/*
 * Splits each row into stretches that are wholly opaque or wholly transparent and writes one
 * control byte per stretch, followed by the raw pixels when it is opaque. The image is made
 * second, because the length of the encoded bytes decides how large its buffer must be before they
 * are copied in.
 */
#include "SamplePark/SampleRunEncoder.h"

#include <cstring>

#include "Gfx/NGfxImageTE.h"
#include "Gfx/NGfxPixelConvert.h"

std::vector<uint8_t> SampleRunEncoder::Encode(const uint8_t* pixels, int32_t width, int32_t height, int64_t pitch,
                                              int32_t pixelBytes, uint32_t key)
{
    std::vector<uint8_t> runs;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = pixels + y * pitch;
        const auto opaque = [&](int32_t x) { return NGfxLoadPixel(row + x * pixelBytes, pixelBytes) != key; };
        int32_t end = width;
        while (end > 0 && !opaque(end - 1))
            --end;
        for (int32_t x = 0; x < end;) {
            const bool solid = opaque(x);
            int32_t count = 1;
            while (x + count < end && count < 127 && opaque(x + count) == solid)
                ++count;
            if (solid) {
                runs.push_back(uint8_t(count));
                runs.insert(runs.end(), row + x * pixelBytes, row + (x + count) * pixelBytes);
            } else {
                // With count at 1-127 this gives 0x81-0xFF, which can be neither an opaque count
                // nor the 0x80 row end: three key pixels, then two opaque ones, become 0x83, 0x02
                // and the two pixels' bytes.
                runs.push_back(uint8_t(0x80 + count));
            }
            x += count;
        }
        // A wholly transparent row still leaves this byte, so rows stay countable.
        runs.push_back(0x80);
    }
    return runs;
}

NGfxImageTE* SampleRunEncoder::MakeImage(const uint8_t* pixels, int32_t width, int32_t height, int64_t pitch,
                                         uint32_t formatId, uint32_t key)
{
    const std::vector<uint8_t> runs =
        Encode(pixels, width, height, pitch, int32_t(NGfxPixelFormat::Get(formatId)->BytesPerPixel()), key);
    NGfxImageDesc desc;
    desc.width = uint16_t(width);
    desc.height = uint16_t(height);
    desc.pixelFormatId = uint16_t(formatId);
    desc.flags = NGfxImageDesc::kRuns;
    desc.dataSize = uint32_t(runs.size());
    auto* image = new NGfxImageTE;
    if (!image->Create(desc, nullptr, true, nullptr, false)) {
        delete image;
        return nullptr;
    }
    if (!runs.empty())
        std::memcpy(image->GetPixels(), runs.data(), runs.size());
    return image;
}
