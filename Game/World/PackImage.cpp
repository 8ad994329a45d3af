#include "World/PackImage.h"

#include <cstring>
#include <optional>
#include <vector>

#include "Gfx/NGfxImage.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatZlib.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysMemFile.h"

namespace {

constexpr char kMagic[4] = {'P', 'A', 'C', 'K'};
// No deflate stream inflates to more than this many times its length.
constexpr uint64_t kMaxInflateRatio = 1032;

}  // namespace

NGfxImage* PackImage::Read(NSysFile& file, int32_t pool)
{
    file.Seek(0, NSysFile::begin);
    const int32_t length = file.GetLength();
    uint8_t head[kHeaderSize] = {};
    const uint32_t got = file.Read(head, kHeaderSize);
    file.Seek(0, NSysFile::begin);

    NGfxImage* image = nullptr;
    if (got < 4 || std::memcmp(head, kMagic, 4) != 0)
        return NGfxImage::ReadFile(image, &file, pool) == 0 ? image : nullptr;

    if (got < kHeaderSize)
        return nullptr;
    PlatByteReader in(head + 4, kHeaderSize - 4);
    const uint32_t packedSize = in.U32();
    const uint32_t unpackedSize = in.U32();
    // Both sizes come from the file: neither may reach past the entry or ask
    // for more memory than any picture needs or the stream can inflate to.
    if (packedSize > uint32_t(length) - kHeaderSize || unpackedSize > kMaxUnpackedSize ||
        unpackedSize > packedSize * kMaxInflateRatio)
        return nullptr;
    std::vector<uint8_t> packed(packedSize);
    file.Seek(int32_t(kHeaderSize), NSysFile::begin);
    if (file.Read(packed.data(), packedSize) != packedSize)
        return nullptr;
    std::optional<std::vector<uint8_t>> unpacked = PlatZlib::Inflate(packed, unpackedSize);
    if (!unpacked)
        return nullptr;
    NSysMemFile memory;
    memory.Attach(unpacked->data(), unpackedSize, 0);
    const int32_t result = NGfxImage::ReadFile(image, &memory, pool);
    memory.Detach();
    return result == 0 ? image : nullptr;
}
