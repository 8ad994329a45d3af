/*
 * Reads a TGA picture from a file into an image, with or without run-length packets. The header is
 * checked first, then the rest of the file is loaded and parsed in file order: id text, colour
 * map, pixels. The image is created only once enough data is known to be present, and an 8-bit
 * image gets its palette last. The result is 0 on success or an NGfxImage error code.
 */
#include "Gfx/NGfxTga.h"

#include <cstring>
#include <vector>

#include "Gfx/NGfxImage.h"
#include "Plat/PlatByteReader.h"
#include "Sys/NSysFile.h"

namespace {

constexpr uint32_t kHeaderSize = 18;
constexpr uint8_t kTopFirst = 0x20;
constexpr uint8_t kRunLengthTypes = 8;  // types 9-11 are 1-3 with runs

struct TgaHeader {
    uint8_t idLength = 0;
    uint8_t mapType = 0;
    uint8_t imageType = 0;
    uint16_t mapFirst = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntryBits = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 0;
    uint8_t descriptor = 0;
};

// The fields have to be read in file order, and together with the skipped origin they use exactly
// the 18 bytes of kHeaderSize.
TgaHeader ReadHeader(PlatByteReader& in)
{
    TgaHeader h;
    h.idLength = in.U8();
    h.mapType = in.U8();
    h.imageType = in.U8();
    h.mapFirst = in.U16();
    h.mapLength = in.U16();
    h.mapEntryBits = in.U8();
    in.Skip(4);  // origin
    h.width = in.U16();
    h.height = in.U16();
    h.depth = in.U8();
    h.descriptor = in.U8();
    return h;
}

uint32_t FormatOf(uint8_t depth)
{
    switch (depth) {
    case 8:
        return NGfxPixelFormat::kIndexed8;
    case 15:
        return NGfxPixelFormat::kRgb555;
    case 16:
        return NGfxPixelFormat::kRgb565;
    case 24:
        return NGfxPixelFormat::kRgb24;
    case 32:
        return NGfxPixelFormat::kArgb32;
    default:
        return NGfxPixelFormat::kNone;
    }
}

// The rest of the file: the reader parses from memory, bounded.
std::vector<uint8_t> ReadRest(NSysFile* file)
{
    std::vector<uint8_t> bytes;
    constexpr uint32_t kChunk = 65536;
    for (;;) {
        const size_t at = bytes.size();
        bytes.resize(at + kChunk);
        const uint32_t got = file->Read(bytes.data() + at, kChunk);
        bytes.resize(at + got);
        // A short read marks the end. A remainder of exactly 65536 bytes takes a second read that
        // returns 0.
        if (got < kChunk)
            return bytes;
    }
}

// The colour map's 24- or 32-bit entries as the palette, else a grey ramp.
std::vector<NGfxPaletteEntry> PaletteOf(const TgaHeader& h, std::span<const uint8_t> map)
{
    std::vector<NGfxPaletteEntry> palette(256);
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
    const uint32_t entryBytes = h.mapEntryBits / 8u;
    if (h.mapType != 1 || (h.mapEntryBits != 24 && h.mapEntryBits != 32))
        return palette;
    // Entry i of the map sets palette index mapFirst + i, so a map starting at 16 leaves 0 to 15
    // grey. Entries past index 255 are dropped.
    for (uint32_t i = 0; i < h.mapLength && h.mapFirst + i < 256; ++i) {
        const uint8_t* e = map.data() + i * entryBytes;  // blue, green, red
        palette[h.mapFirst + i] = {e[2], e[1], e[0], 0};
    }
    return palette;
}

}  // namespace

int32_t NGfxReadTga(NGfxImage* image, NSysFile* file)
{
    uint8_t headerBytes[kHeaderSize];
    if (file->Read(headerBytes, kHeaderSize) != kHeaderSize)
        return NGfxImage::kBadHeader;
    PlatByteReader headerIn(headerBytes, kHeaderSize);
    const TgaHeader h = ReadHeader(headerIn);
    const uint32_t formatId = FormatOf(h.depth);
    // Types 9 to 11 become 1 to 3, so one range test covers both kinds; type 8 is not reduced and
    // fails it.
    const uint8_t baseType = h.imageType > kRunLengthTypes ? uint8_t(h.imageType - kRunLengthTypes) : h.imageType;
    if (formatId == NGfxPixelFormat::kNone || baseType < 1 || baseType > 3 || h.mapType > 1)
        return NGfxImage::kBadHeader;

    // The reader and the map span point into this vector, so it has to live until the palette is
    // built.
    const std::vector<uint8_t> rest = ReadRest(file);
    PlatByteReader in(rest);
    in.Skip(h.idLength);
    // The map is taken even when the pixels are not indexed, because they start behind it. Entry
    // sizes round up to whole bytes: 15 bits take 2.
    const std::span<const uint8_t> map =
        in.Take(h.mapType == 1 ? size_t(h.mapLength) * ((h.mapEntryBits + 7u) / 8u) : 0);
    if (in.Failed())
        return NGfxImage::kShortData;
    // The fewest bytes the pixels can take (whole rows, or a repeat packet
    // per 128 pixels) must be there before the image is made.
    const uint64_t pixelBytes = NGfxPixelFormat::Get(formatId)->BytesPerPixel();
    const uint64_t pixels = uint64_t(h.width) * h.height;
    // For 300 pixels of 3 bytes, plain data needs 900 bytes, while packets need at least 3 times
    // 4, or 12. The 64-bit sums hold the largest 16-bit width and height times the pixel size.
    const uint64_t least =
        h.imageType <= kRunLengthTypes ? pixels * pixelBytes : (pixels + 127) / 128 * (1 + pixelBytes);
    if (least > in.Remaining())
        return NGfxImage::kShortData;

    NGfxImageDesc desc;
    desc.width = h.width;
    desc.height = h.height;
    desc.pixelFormatId = uint16_t(formatId);
    desc.flags = NGfxImageDesc::kRaw;
    if (!image->Create(desc, nullptr, true, nullptr, false))
        return NGfxImage::kNoImage;
    const int32_t bytes = image->GetBytesPerPixel();
    const uint32_t pitch = image->GetDesc().pitch;
    const size_t rowBytes = size_t(h.width) * size_t(bytes);
    const bool topFirst = (h.descriptor & kTopFirst) != 0;
    // Rows are stored bottom first unless the descriptor says otherwise: file row 0 of a 480 row
    // image then goes to image row 479.
    const auto rowAt = [&](int32_t n) { return image->GetPixels() + size_t(topFirst ? n : h.height - 1 - n) * pitch; };

    if (h.imageType <= kRunLengthTypes) {
        // Rows are copied one at a time because the image pitch may be wider than the file's
        // packed rows. A failure from here on returns with the image already created.
        for (int32_t n = 0; n < h.height; ++n)
            if (!in.Bytes(rowAt(n), rowBytes))
                return NGfxImage::kShortData;
    } else {
        // One stream of packets across rows, ending at the image's end.
        const uint64_t total = uint64_t(h.width) * h.height;
        uint64_t done = 0;
        // An image with no pixels skips the loop, so the division by width below cannot meet 0.
        while (done < total) {
            const uint8_t packet = in.U8();
            // The low 7 bits hold the count less one and the top bit marks a repeat: 0x85 repeats
            // one pixel 6 times, 0x03 brings 4 separate pixels. A packet running past the image's
            // end is cut to the pixels left.
            uint64_t count = (packet & 0x7F) + 1u;
            if (count > total - done)
                count = total - done;
            const std::span<const uint8_t> pixels = in.Take(size_t(bytes) * ((packet & 0x80) ? 1 : count));
            if (in.Failed())
                return NGfxImage::kShortData;
            for (uint64_t i = 0; i < count; ++i, ++done) {
                // The position comes from the running pixel count, so a packet may cross from one
                // row into the next.
                const auto row = int32_t(done / h.width), column = int32_t(done % h.width);
                const uint8_t* from = pixels.data() + ((packet & 0x80) ? 0 : i * size_t(bytes));
                std::memcpy(rowAt(row) + size_t(column) * bytes, from, size_t(bytes));
            }
        }
    }
    // Grey images of 8 bits come here too and, without a map, get the grey ramp.
    if (formatId == NGfxPixelFormat::kIndexed8) {
        const std::vector<NGfxPaletteEntry> palette = PaletteOf(h, map);
        image->SetPalette(256, palette.data(), true);
    }
    return 0;
}
