/*
 * Converts between Windows bitmap streams and raw NGfxImage pixels. Reading goes strictly forward:
 * headers, then the palette or the colour masks, then the rows, which land directly in the created
 * image and are flipped when the file stores them bottom-up. Writing converts a private copy to a
 * layout the format can hold, builds the complete bitmap in memory and hands it to the file in one
 * call. The path versions open and close a file around the stream versions.
 */
#include "Gfx/NGfxBmp.h"

#include <climits>
#include <cstring>
#include <vector>

#include "Gfx/NGfxImage.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysException.h"
#include "Sys/NSysFile.h"

namespace {

constexpr uint16_t kType = 0x4D42;  // "BM"
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoSize = 40;
constexpr uint32_t kPlain = 0;
constexpr uint32_t kBitFields = 3;
constexpr int32_t kMaxSide = 65535;

// The header fields the reader checks or uses; sizes, resolutions and other fields it ignores are
// skipped in ReadHeaders.
struct BmpHeader {
    uint16_t type = 0;
    uint32_t pixelOffset = 0;
    uint32_t infoSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bits = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
};

// Consumes exactly 54 bytes, 14 of file header and 40 of info header, in file order. A changed
// skip or field width would shift each field after it.
BmpHeader ReadHeaders(PlatByteReader& in)
{
    BmpHeader h;
    h.type = in.U16();
    in.Skip(8);  // file size, reserved
    h.pixelOffset = in.U32();
    h.infoSize = in.U32();
    h.width = in.I32();
    h.height = in.I32();
    h.planes = in.U16();
    h.bits = in.U16();
    h.compression = in.U32();
    in.Skip(12);  // image size, resolutions
    h.colorsUsed = in.U32();
    in.Skip(4);  // colours important
    return h;
}

// INT_MIN is ruled out before the negation, which would overflow for it. The limit of 65535 is
// what the 16-bit width and height of the image descriptor can hold. Negative sides pass, as a
// negative height is legal.
bool SideFits(int32_t side)
{
    return side != 0 && side != INT_MIN && (side < 0 ? -side : side) <= kMaxSide;
}

// Picks the image format from depth and masks. Without bit fields the depth alone decides, so a
// plain 16-bit file is 555; with them a green mask of 0x7E0 means 565 and another one, such as
// 0x3E0, means 555.
uint32_t FormatOf(const BmpHeader& h, bool bitFields, uint32_t redMask, uint32_t greenMask)
{
    switch (h.bits) {
    case 8:
        return NGfxPixelFormat::kIndexed8;
    case 16:
        return bitFields && greenMask == 0x7E0 ? NGfxPixelFormat::kRgb565 : NGfxPixelFormat::kRgb555;
    case 24:
        return bitFields && redMask == 0xFF ? NGfxPixelFormat::kBgr24 : NGfxPixelFormat::kRgb24;
    // The reader lets through 8, 16, 24 and 32 bits only, so this case is 32. The place of the red
    // byte tells the four layouts apart.
    default:
        if (!bitFields || redMask == 0xFF0000)
            return NGfxPixelFormat::kArgb32;
        if (redMask == 0xFF)
            return NGfxPixelFormat::kAbgr32;
        return redMask == 0xFF00 ? NGfxPixelFormat::kBgra32 : NGfxPixelFormat::kRgba32;
    }
}

// Swaps rows from both ends inwards through a one-row buffer. With height 5, rows 0 and 4, then 1
// and 3 change places, and row 2 stays.
void FlipRows(uint8_t* pixels, uint32_t pitch, int32_t height)
{
    std::vector<uint8_t> row(pitch);
    for (int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = pixels + size_t(top) * pitch;
        uint8_t* b = pixels + size_t(bottom) * pitch;
        std::memcpy(row.data(), a, pitch);
        std::memcpy(a, b, pitch);
        std::memcpy(b, row.data(), pitch);
    }
}

// The format a bitmap stores an image's pixels in.
uint32_t StoredFormat(const NGfxPixelFormat& format, uint32_t id)
{
    switch (format.bitsPerPixel) {
    case 16:
        return id == NGfxPixelFormat::kRgb555 ? id : NGfxPixelFormat::kRgb565;
    case 24:
        return NGfxPixelFormat::kRgb24;
    case 32:
        return NGfxPixelFormat::kArgb32;
    // Other depths keep their own format; for 8 bits the colours go into the palette instead.
    default:
        return id;
    }
}

}  // namespace

int32_t NGfxReadBmpFile(NGfxImage* image, const char* path)
{
    NSysFile file;
    if (!file.Open(path, NSysFile::modeRead | NSysFile::typeBinary, nullptr))
        return -1;
    const int32_t result = NGfxReadBmp(image, &file);
    file.CloseNoThrow();
    return result;
}

int32_t NGfxReadBmp(NGfxImage* image, NSysFile* file)
{
    // The header's pixel offset counts from the start of the bitmap, which need not be the start
    // of the file, so the starting position is kept for the seek.
    const int32_t start = file->GetPosition();
    std::vector<uint8_t> bytes(kFileHeaderSize + kInfoSize);
    if (file->Read(bytes.data(), uint32_t(bytes.size())) != bytes.size())
        return NGfxImage::kBadHeader;
    PlatByteReader in(bytes);
    const BmpHeader h = ReadHeaders(in);
    const bool supportedBits = h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32;
    const bool bitFields = h.compression == kBitFields;
    // A negative width is refused, while a negative height marks top-down rows. The limit on
    // colours bounds the palette allocation below.
    if (h.type != kType || h.infoSize != kInfoSize || h.planes != 1 || !supportedBits ||
        (h.compression != kPlain && !bitFields) || (bitFields && h.bits <= 8) || !SideFits(h.width) || h.width < 0 ||
        !SideFits(h.height) || h.colorsUsed > 256)
        return NGfxImage::kBadHeader;

    uint32_t headerEnd = kFileHeaderSize + kInfoSize;
    std::vector<NGfxPaletteEntry> palette;
    if (h.bits == 8) {
        // A colour count of 0 stands for the full 256 entries.
        palette.resize(h.colorsUsed ? h.colorsUsed : 256);
        bytes.resize(palette.size() * 4);
        if (file->Read(bytes.data(), uint32_t(bytes.size())) != bytes.size())
            return NGfxImage::kShortData;
        // Stored blue, green, red.
        for (size_t i = 0; i < palette.size(); ++i)
            palette[i] = {bytes[i * 4 + 2], bytes[i * 4 + 1], bytes[i * 4], bytes[i * 4 + 3]};
        headerEnd += uint32_t(bytes.size());
    }
    uint32_t redMask = 0, greenMask = 0;
    if (bitFields) {
        bytes.resize(12);
        if (file->Read(bytes.data(), 12) != 12)
            return NGfxImage::kBadHeader;
        PlatByteReader masks(bytes);
        redMask = masks.U32();
        greenMask = masks.U32();
        headerEnd += 12;
    }
    // Pixels after a gap: the offset counts when it lies past what was read.
    const int32_t length = file->GetLength();
    // A plain 24-bit file has 54 bytes read by now: an offset of 54 needs no seek, one of 70 skips
    // 16 bytes. An offset at or past the known end is ignored.
    if (h.pixelOffset > headerEnd && (length < 0 || int64_t(start) + h.pixelOffset < length))
        file->Seek(int32_t(start + int64_t(h.pixelOffset)), NSysFile::begin);

    // SideFits has already excluded INT_MIN, so the negation cannot overflow.
    const int32_t height = h.height < 0 ? -h.height : h.height;
    // Rows the file cannot hold are short before anything is made: a few
    // header bytes must not buy gigabytes.
    const uint64_t rowsSize = uint64_t(NGfxImage::DefaultPitch(uint32_t(h.width), h.bits)) * uint32_t(height);
    if (length >= 0 && rowsSize > uint64_t(int64_t(length) - file->GetPosition()))
        return NGfxImage::kShortData;
    NGfxImageDesc desc;
    desc.width = uint16_t(h.width);
    desc.height = uint16_t(height);
    desc.pixelFormatId = uint16_t(FormatOf(h, bitFields, redMask, greenMask));
    desc.flags = NGfxImageDesc::kRaw;
    if (!image->Create(desc, nullptr, true, nullptr, false))
        return NGfxImage::kNoImage;
    const uint32_t size = image->GetDesc().dataSize;
    if (file->Read(image->GetPixels(), size) != size)
        return NGfxImage::kShortData;
    // A positive height means the file stores the bottom row first, while the image keeps its top
    // row first.
    if (h.height > 0)
        FlipRows(image->GetPixels(), image->GetDesc().pitch, height);
    if (!palette.empty())
        image->SetPalette(uint32_t(palette.size()), palette.data(), true);
    return 0;
}

int32_t NGfxWriteBmpFile(const NGfxImage* image, const char* path)
{
    // Checked before the open, because modeCreate would otherwise make or empty the file for an
    // image that cannot be written.
    if (!image->GetDesc().IsRaw())
        return NGfxImage::kNotRaw;
    NSysFile file;
    if (!file.Open(path, NSysFile::modeCreate | NSysFile::modeWrite | NSysFile::typeBinary, nullptr))
        return -1;
    const int32_t result = NGfxWriteBmp(image, &file);
    file.CloseNoThrow();
    return result;
}

int32_t NGfxWriteBmp(const NGfxImage* image, NSysFile* file)
{
    const NGfxImageDesc& source = image->GetDesc();
    if (!source.IsRaw())
        return NGfxImage::kNotRaw;
    // The bitmap's layout comes from a converted copy: the caller's image
    // never changes, whatever the write does.
    NGfxImage stored;
    NGfxImageDesc copyDesc = source;
    // The copy carries pixels only; the palette is taken from the caller's image further down.
    copyDesc.paletteCount = 0;
    if (!stored.Create(copyDesc, nullptr, true, nullptr, false))
        return NGfxImage::kNoImage;
    std::memcpy(stored.GetPixels(), image->GetPixels(), source.dataSize);
    if (!stored.ConvertFormat(StoredFormat(image->GetPixelFormat(), source.pixelFormatId), 0, nullptr))
        return NGfxImage::kNoImage;

    const NGfxImageDesc& d = stored.GetDesc();
    const uint32_t bits = stored.GetPixelFormat().bitsPerPixel;
    // Of the stored layouts only 565 needs masks: 555 is what readers assume for plain 16-bit
    // data.
    const bool bitFields = d.pixelFormatId == NGfxPixelFormat::kRgb565;
    // An 8-bit image without a palette gets a grey ramp, as a count of 0
    // would read back as 256 entries.
    std::vector<NGfxPaletteEntry> palette;
    if (bits == 8) {
        const uint32_t count = source.paletteCount < 256 ? source.paletteCount : 256;
        if (image->GetPalette() && count != 0)
            palette.assign(image->GetPalette(), image->GetPalette() + count);
        else
            for (uint32_t i = 0; i < 256; ++i)
                palette.push_back({uint8_t(i), uint8_t(i), uint8_t(i), 0});
    }
    const uint32_t rowBytes = NGfxImage::DefaultPitch(d.width, bits);
    const uint32_t imageSize = rowBytes * d.height;
    // An 8-bit image with 256 colours starts its pixels at 14 + 40 + 1024 = 1078, a 565 image at
    // 54 + 12 = 66.
    const uint32_t offset = kFileHeaderSize + kInfoSize + uint32_t(palette.size()) * 4 + (bitFields ? 12 : 0);

    PlatByteWriter out;
    out.U16(kType);
    out.U32(offset + imageSize);
    out.U16(0);
    out.U16(0);
    out.U32(offset);
    out.U32(kInfoSize);
    out.I32(d.width);
    // The positive height declares bottom-up rows and must agree with the order of the row loop
    // below.
    out.I32(d.height);
    out.U16(1);
    out.U16(uint16_t(bits));
    out.U32(bitFields ? kBitFields : kPlain);
    out.U32(imageSize);
    out.I32(0);
    out.I32(0);
    out.U32(uint32_t(palette.size()));
    out.U32(0);
    for (const NGfxPaletteEntry& e : palette) {
        out.U8(e.blue);
        out.U8(e.green);
        out.U8(e.red);
        out.U8(e.flags);
    }
    // Masks for red, green and blue. The reader recognises 565 by the green one.
    if (bitFields) {
        out.U32(0xF800);
        out.U32(0x7E0);
        out.U32(0x1F);
    }
    // The image's pitch can differ from the file's row size: a longer row is cut, a shorter one is
    // filled up with zeros, so each stored row has exactly rowBytes.
    const uint32_t copied = rowBytes < d.pitch ? rowBytes : d.pitch;
    for (int32_t row = d.height - 1; row >= 0; --row) {
        out.Bytes(stored.GetPixels() + size_t(row) * d.pitch, copied);
        out.Zeros(rowBytes - copied);
    }
    // A failed write can show as a short count or as an NSysException. Both end as kShortData, and
    // the caught exception is released here, so callers see only a result code.
    try {
        if (file->Write(out.Bytes().data(), uint32_t(out.Size())) != out.Size())
            return NGfxImage::kShortData;
    } catch (NSysException* e) {
        e->Delete();
        return NGfxImage::kShortData;
    }
    return 0;
}
