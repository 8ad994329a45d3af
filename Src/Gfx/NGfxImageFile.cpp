/*
 * Reads native image files into new images and writes images in the newest version. ReadFile
 * drives the reading: ReadHeader settles class, description and pixel format, the object is
 * created from the class record, and ReadBody fills in pixels and palette. ReadHeader brings the
 * four header layouts to one NGfxImageDesc, so ReadBody needs the version only to mend old row
 * ends. The file position links the two: ReadBody has to start where ReadHeader stopped.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxImageTE.h"
#include "Gfx/NGfxRunData.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLog.h"

// Native image files: "NIMG", the version, the class (by name from 0x400 on),
// the header of the version, a pixel-format block when the format id is 0,
// the pixel data and the palette. Everything a draw or conversion relies on
// is checked here, once.

namespace {

constexpr uint8_t kMagic[4] = {'N', 'I', 'M', 'G'};
constexpr uint32_t kVersion100 = 0x100;
constexpr uint32_t kVersion200 = 0x200;
constexpr uint32_t kVersion300 = 0x300;
constexpr uint32_t kVersion400 = 0x400;
constexpr uint32_t kFormatBlockSize = 20;

bool ReadExact(NSysFile* file, void* buffer, uint32_t size)
{
    return file->Read(buffer, size) == size;
}

// Reads a fixed record into bytes; false when the file ends first.
bool ReadRecord(NSysFile* file, std::vector<uint8_t>& bytes, size_t size)
{
    bytes.resize(size);
    return ReadExact(file, bytes.data(), uint32_t(size));
}

// Versions 0x200 and 0x300: u32 fields of which the low bits count, but for
// a pixel format id of one byte in 0x200.
void ReadHeader200Or300(PlatByteReader& in, NGfxImageDesc& d, bool wideFormatId)
{
    // Twelve fields: 12 * 4 = 48 bytes in 0x300, and three fewer, 45, where the format id is a
    // single byte. ReadHeader fetches exactly that many.
    d.flags = uint8_t(in.U32());
    d.width = uint16_t(in.U32());
    d.height = uint16_t(in.U32());
    d.pixelFormatId = wideFormatId ? uint16_t(in.U32()) : in.U8();
    d.pitch = in.U32();
    // Only the low 8 bits count: 256 entries read as none.
    d.paletteCount = uint8_t(in.U32());
    d.hotSpotX = uint16_t(in.U32());
    d.hotSpotY = uint16_t(in.U32());
    d.fullWidth = uint16_t(in.U32());
    d.fullHeight = uint16_t(in.U32());
    d.transparentColor = in.U32();
    d.dataSize = in.U32();
}

// False for a bit count that has no format.
bool ReadHeader100(PlatByteReader& in, NGfxImageDesc& d)
{
    d.width = in.U16();
    d.height = in.U16();
    const uint8_t bits = uint8_t(in.U32());
    d.flags = in.U8();
    // The skipped bytes bring the layout to the 40 that ReadHeader fetches: 2 + 2 + 4 + 1 + 15,
    // then four of 2 and two of 4.
    in.Skip(15);
    d.hotSpotX = in.U16();
    d.hotSpotY = in.U16();
    d.fullWidth = in.U16();
    d.fullHeight = in.U16();
    d.transparentColor = in.U32();
    d.dataSize = in.U32();
    switch (bits) {
    case 15:
        d.pixelFormatId = NGfxPixelFormat::kRgb555;
        break;
    case 16:
        d.pixelFormatId = NGfxPixelFormat::kRgb565;
        break;
    case 24:
        d.pixelFormatId = NGfxPixelFormat::kBgr24;
        break;
    default:
        return false;
    }
    // This header yields no pitch, so it is computed. 15-bit pixels still fill two bytes: a width
    // of 3 gives (48 + 31) / 32 = 2 words, 8 bytes.
    d.pitch = NGfxImage::DefaultPitch(d.width, bits == 15 ? 16 : bits);
    d.paletteCount = 0;
    return true;
}

bool IsDrawableDepth(uint32_t bits)
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Rows are padded at most to this boundary; a wider pitch only buys memory.
constexpr uint64_t kMaxRowAlignment = 64;

// The pitch and data size of a raw image as Create will complete them.
uint64_t RawPitch(const NGfxImageDesc& d, const NGfxPixelFormat& format)
{
    return d.pitch ? d.pitch : NGfxImage::DefaultPitch(d.width, format.bitsPerPixel);
}

uint64_t DataSizeOf(const NGfxImageDesc& d, const NGfxPixelFormat& format)
{
    // Only a raw image may leave its size at 0 to have it computed; for runs 0 stays 0. The
    // product is 64-bit, so it cannot wrap.
    return d.dataSize || !d.IsRaw() ? d.dataSize : RawPitch(d, format) * d.height;
}

// A raw image's rows lie inside its data, and its pitch is no wider than a
// row padded to the widest alignment.
bool RawSizesFit(const NGfxImageDesc& d, const NGfxPixelFormat& format)
{
    // A row of 100 bytes allows a pitch from 100 to 128. A width of 0 still allows up to 64, as
    // the row then counts as one byte.
    const uint64_t row = uint64_t(d.width) * format.BytesPerPixel();
    const uint64_t widest = (std::max<uint64_t>(row, 1) + kMaxRowAlignment - 1) / kMaxRowAlignment * kMaxRowAlignment;
    const uint64_t pitch = RawPitch(d, format);
    return pitch >= row && pitch <= widest && DataSizeOf(d, format) >= pitch * d.height;
}

bool DerivesFrom(const NSysClassInfo* record, const NSysClassInfo* base)
{
    for (; record; record = record->base)
        if (record == base)
            return true;
    return false;
}

const NSysClassInfo* FindOrLog(const char* name)
{
    const NSysClassInfo* record = NGfxImage::FindClass(name);
    if (!record)
        NSysLog("NORVO: Image: Couldn't find class %s.\n", name);
    return record;
}

}  // namespace

int32_t NGfxImage::ReadHeader(NSysFile* file, uint32_t& version, const NSysClassInfo*& record, NGfxImageDesc& desc)
{
    std::vector<uint8_t> bytes;
    if (!ReadRecord(file, bytes, 8) || std::memcmp(bytes.data(), kMagic, 4) != 0)
        return kBadHeader;
    PlatByteReader start(bytes);
    start.Skip(4);
    version = start.U32();
    if (version != kVersion100 && version != kVersion200 && version != kVersion300 && version != kVersion400)
        return kBadHeader;

    // The name is a length byte and characters without a terminator, hence the string built before
    // the lookup.
    if (version >= kVersion400) {
        uint8_t length = 0;
        if (!ReadExact(file, &length, 1) || !ReadRecord(file, bytes, length))
            return kBadHeader;
        const std::string name(bytes.begin(), bytes.end());
        record = FindOrLog(name.c_str());
        if (!record)
            return kUnknownClass;
    } else {
        // Older files have four bytes in place of the name, read only to reach the header. The
        // class may still change below, when the flags announce runs.
        if (!ReadRecord(file, bytes, 4))
            return kBadHeader;
        record = &NGfxImage::s_classRecord;
    }

    desc = {};
    bool known = true;
    // The whole header is fetched before parsing, so a file that ends inside it fails here and the
    // parsers find all their bytes.
    switch (version) {
    case kVersion400:
        known = ReadRecord(file, bytes, NGfxImageDesc::kRecordSize);
        break;
    case kVersion300:
        known = ReadRecord(file, bytes, 48);
        break;
    case kVersion200:
        known = ReadRecord(file, bytes, 45);
        break;
    default:
        known = ReadRecord(file, bytes, 40);
        break;
    }
    if (!known)
        return kBadHeader;
    PlatByteReader in(bytes);
    switch (version) {
    case kVersion400:
        desc.Read(in);
        break;
    case kVersion300:
        ReadHeader200Or300(in, desc, true);
        break;
    case kVersion200:
        ReadHeader200Or300(in, desc, false);
        break;
    default:
        known = ReadHeader100(in, desc);
        break;
    }
    if (!known)
        return kBadHeader;

    if (desc.pixelFormatId == NGfxPixelFormat::kNone) {
        if (!ReadRecord(file, bytes, kFormatBlockSize))
            return kBadHeader;
        PlatByteReader block(bytes);
        // Declarators are evaluated from left to right, so the five reads follow the order in the
        // file.
        const uint32_t bits = block.U32(), red = block.U32(), green = block.U32(), blue = block.U32(),
                       alpha = block.U32();
        // Tested before FindOrRegister, so a block with an unusable depth registers no format.
        if (!IsDrawableDepth(bits))
            return kBadHeader;
        desc.pixelFormatId = uint16_t(NGfxPixelFormat::FindOrRegister(alpha != 0, bits, red, green, blue, alpha));
    }
    const NGfxPixelFormat* format = NGfxPixelFormat::Get(desc.pixelFormatId);
    if (!format || !IsDrawableDepth(format->bitsPerPixel))
        return kBadHeader;

    // These versions store no class, so the runs flag picks it. The lookup goes by name through
    // the registry, so the class must be registered or the result is -5.
    if (version < kVersion400 && (desc.flags & NGfxImageDesc::kRuns)) {
        record = FindOrLog(NGfxImageTE::s_classRecord.name);
        if (!record)
            return kUnknownClass;
    }
    // Run data needs a class that draws runs; raw rows must fit their data.
    if (desc.IsRaw() ? !RawSizesFit(desc, *format) : !DerivesFrom(record, &NGfxImageTE::s_classRecord))
        return kBadHeader;
    return 0;
}

int32_t NGfxImage::ReadBody(NGfxImage* image, NSysFile* file, uint32_t version, const NGfxImageDesc& desc)
{
    // Announced data beyond the file's end, also the rows a raw image's
    // data size of 0 stands for, is short before anything is made.
    const NGfxPixelFormat* format = NGfxPixelFormat::Get(desc.pixelFormatId);
    if (!format)
        return kBadHeader;
    // A negative length skips this test and leaves short data to the reads below. A raw 100 by 50
    // image at 16 bits with pitch and size 0 stands for 200 * 50 = 10000 bytes; with fewer left
    // the result is -2.
    const int64_t length = file->GetLength();
    const uint64_t announced = DataSizeOf(desc, *format) + 4ull * desc.paletteCount;
    if (length >= 0 && announced > uint64_t(std::max<int64_t>(length - file->GetPosition(), 0)))
        return kShortData;
    if (!image->Create(desc, nullptr, true, nullptr, false))
        return kNoImage;
    // Create completes a raw pitch or data size of 0, so from here on the image's own description
    // counts, not the one passed in.
    const NGfxImageDesc& d = image->GetDesc();
    if (!ReadExact(file, image->GetPixels(), d.dataSize))
        return kShortData;

    std::vector<uint8_t> bytes;
    if (!ReadRecord(file, bytes, size_t(d.paletteCount) * 4))
        return kShortData;
    if (d.paletteCount != 0) {
        std::vector<NGfxPaletteEntry> palette(d.paletteCount);
        for (size_t i = 0; i < palette.size(); ++i)
            palette[i] = {bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
        // Copied, because the local table ends with this block.
        image->SetPalette(d.paletteCount, palette.data(), true);
    }

    // The order matters: old row ends are mended before Check walks the runs, and SwapByteOrder
    // waits until Check has accepted them.
    if (!d.IsRaw()) {
        const std::span<uint8_t> runs(image->GetPixels(), d.dataSize);
        const int32_t pixelBytes = image->GetBytesPerPixel();
        if (version == kVersion100 && !NGfxRun::FixOldRowEnds(runs, d.height, pixelBytes))
            return kBadHeader;
        if (!NGfxRun::Check(runs, d.width, d.height, pixelBytes))
            return kBadHeader;
    }
    image->SwapByteOrder();
    return 0;
}

int32_t NGfxImage::ReadFile(NGfxImage*& image, NSysFile* file, int32_t pool)
{
    image = nullptr;
    uint32_t version = 0;
    const NSysClassInfo* record = nullptr;
    NGfxImageDesc desc;
    int32_t result = ReadHeader(file, version, record, desc);
    if (result != 0)
        return result;
    NSysObject* object = record->CreateObject(pool);
    // The registry takes any class record, so the type is tested before the cast, and an object
    // that is no image is deleted here.
    auto* made = object && object->IsDerivedFrom(&NGfxImage::s_classRecord) ? static_cast<NGfxImage*>(object) : nullptr;
    if (!made) {
        delete object;
        return kNoImage;
    }
    // The object belongs to this function until ReadBody succeeds, so a half-filled image is never
    // handed out.
    result = ReadBody(made, file, version, desc);
    if (result != 0) {
        delete made;
        return result;
    }
    image = made;
    return 0;
}

int32_t NGfxImage::WriteFile(const NGfxImage* image, NSysFile* file)
{
    PlatByteWriter out;
    out.Bytes(kMagic, 4);
    out.U32(kVersion400);
    const NSysString name = FileClassName(image->GetClassRecord());
    // One byte holds the length, so a class name must fit in 255 characters.
    out.U8(uint8_t(name.GetLength()));
    out.Bytes(static_cast<const char*>(name), uint8_t(name.GetLength()));

    NGfxImageDesc desc = image->GetDesc();
    // A registered id becomes kNone in the copied description, and bit count and masks follow the
    // header as the block that ReadHeader gives to FindOrRegister. The file thus does not depend
    // on the id the format has in this run.
    const bool registered = desc.pixelFormatId >= NGfxPixelFormat::kFirstRegistered;
    if (registered)
        desc.pixelFormatId = NGfxPixelFormat::kNone;
    desc.Write(out);
    if (registered) {
        uint32_t red, green, blue, alpha;
        NGfxPixelFormat::GetMasks(image->GetPixelFormat(), red, green, blue, alpha);
        out.U32(image->GetPixelFormat().bitsPerPixel);
        out.U32(red);
        out.U32(green);
        out.U32(blue);
        out.U32(alpha);
    }
    out.Bytes(image->GetPixels(), desc.dataSize);
    for (uint32_t i = 0; i < desc.paletteCount; ++i) {
        const NGfxPaletteEntry& e = image->GetPalette()[i];
        out.U8(e.red);
        out.U8(e.green);
        out.U8(e.blue);
        out.U8(e.flags);
    }
    file->Write(out.Bytes().data(), uint32_t(out.Size()));
    return 0;
}
