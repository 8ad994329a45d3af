/*
 * Finds a WAV file's format and the place of its samples from the first bytes of the file. Read
 * walks the chunks after the RIFF header, has ReadFormat check the format chunk, and ends at the
 * data chunk, which must come after it. Nothing is returned when the data chunk's header does not
 * lie within kHeadSize bytes.
 */
#include "Plat/PlatWavInfo.h"

#include <cstring>

#include "Plat/PlatByteReader.h"

namespace {

bool FourCc(PlatByteReader& reader, const char* id)
{
    char bytes[4] = {};
    return reader.Bytes(bytes, 4) && std::memcmp(bytes, id, 4) == 0;
}

// Samples an IMA ADPCM block of this size holds per channel: the header's
// sample, then two per data byte.
int32_t ImaSamplesPerBlock(int32_t blockAlign, int32_t channels)
{
    // A mono block of 256 bytes holds (256 - 4) * 2 + 1 = 505 samples; a stereo block of 512 holds
    // (512 - 8) * 2 / 2 + 1 = 505 per channel.
    return (blockAlign - 4 * channels) * 2 / channels + 1;
}

bool ReadFormat(PlatByteReader chunk, PlatWavInfo& info)
{
    info.tag = chunk.U16();
    info.channels = chunk.U16();
    // A rate too large for int32_t turns negative and fails the lower bound below.
    info.rate = static_cast<int32_t>(chunk.U32());
    chunk.U32();  // bytes per second: derived, not trusted
    info.blockAlign = chunk.U16();
    info.bits = chunk.U16();
    if (chunk.Failed() || info.channels < 1 || info.channels > 2 || info.rate < 1000 || info.rate > 96000)
        return false;
    if (info.tag == PlatWavInfo::kTagPcm) {
        if (info.bits != 8 && info.bits != 16)
            return false;
        info.samplesPerBlock = 1;
        // For 16-bit stereo the block must be 16 / 8 * 2 = 4 bytes.
        return info.blockAlign == info.bits / 8 * info.channels;
    }
    if (info.tag != PlatWavInfo::kTagImaAdpcm || info.bits != 4)
        return false;
    uint16_t extra = chunk.U16();
    int32_t samplesPerBlock = chunk.U16();
    // A block needs data beyond its 4-byte header per channel, in whole groups of 4 bytes per
    // channel. A stereo block is therefore a multiple of 8 and at least 16.
    if (chunk.Failed() || extra < 2 || info.blockAlign <= 4 * info.channels || info.blockAlign % (4 * info.channels))
        return false;
    info.samplesPerBlock = samplesPerBlock;
    return samplesPerBlock == ImaSamplesPerBlock(info.blockAlign, info.channels);
}

}  // namespace

std::optional<PlatWavInfo> PlatWavInfo::Read(std::span<const uint8_t> head)
{
    if (head.size() > kHeadSize)
        head = head.first(kHeadSize);
    PlatByteReader reader(head);
    if (!FourCc(reader, "RIFF"))
        return std::nullopt;
    reader.U32();
    if (!FourCc(reader, "WAVE"))
        return std::nullopt;

    PlatWavInfo info;
    bool haveFormat = false;
    // A chunk header takes 8 bytes, the id and the size; fewer left cannot start another chunk.
    while (reader.Remaining() >= 8) {
        char id[4] = {};
        reader.Bytes(id, 4);
        uint32_t size = reader.U32();
        if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat)
                return std::nullopt;
            // The reader stands just past the chunk header, so this is the first sample byte
            // counted from the start of the file. The length is passed on as stated, since the
            // samples may run beyond the head.
            info.dataOffset = static_cast<uint32_t>(reader.Position());
            info.dataLength = size;
            return info;
        }
        // A chunk before the data that runs past the head fails here and ends the search.
        std::span<const uint8_t> body = reader.Take(size);
        if (reader.Failed())
            return std::nullopt;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (!ReadFormat(PlatByteReader(body), info))
                return std::nullopt;
            haveFormat = true;
        }
        // Chunks are padded to an even size.
        if (size % 2 && !reader.Skip(1))
            return std::nullopt;
    }
    return std::nullopt;
}
