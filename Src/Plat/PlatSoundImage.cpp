#include "Plat/PlatSoundImage.h"

#include <SDL.h>

#include <cstring>

#include "Plat/PlatAudioConverter.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatLittleEndian.h"

namespace {

// SDL's loader allocates the length its first data chunk states before it
// reads a byte, so a few bytes that claim gigabytes would take them. Where
// that chunk claims more than the image holds, a copy states what is there:
// SDL plays a short file's whole frames either way. Chunks are walked as SDL
// walks them, each padded to an even size, from after "RIFF <size> WAVE" or,
// in a file whose RIFF header is missing, after its leading "WAVE". Empty
// when nothing needs a copy.
std::vector<uint8_t> WithDataCut(std::span<const uint8_t> wav)
{
    PlatByteReader reader(wav);
    char form[4] = {};
    if (!reader.Bytes(form, 4))
        return {};
    if (std::memcmp(form, "RIFF", 4) == 0) {
        if (!reader.Skip(8))
            return {};
    } else if (std::memcmp(form, "WAVE", 4) != 0) {
        return {};
    }
    while (reader.Remaining() >= 8) {
        char id[4] = {};
        reader.Bytes(id, 4);
        const uint32_t size = reader.U32();
        if (std::memcmp(id, "data", 4) == 0) {
            if (size <= reader.Remaining())
                return {};
            std::vector<uint8_t> cut(wav.begin(), wav.end());
            PlatLittleEndian::StoreU32(cut.data() + reader.Position() - 4, static_cast<uint32_t>(reader.Remaining()));
            return cut;
        }
        // A chunk past the end hides any data chunk from SDL too.
        const uint64_t padded = uint64_t{size} + size % 2;
        if (padded > reader.Remaining())
            return {};
        reader.Skip(static_cast<size_t>(padded));
    }
    return {};
}

}  // namespace

std::shared_ptr<const PlatSoundImage> PlatSoundImage::Decode(std::span<const uint8_t> wav, int32_t rate,
                                                             int32_t channels)
{
    const std::vector<uint8_t> cut = WithDataCut(wav);
    if (!cut.empty())
        wav = cut;
    SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!source)
        return nullptr;
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(source, 1, &spec, &data, &length))
        return nullptr;
    std::shared_ptr<PlatSoundImage> image;
    int32_t bits = SDL_AUDIO_BITSIZE(spec.format);
    bool usable = spec.channels >= 1 && spec.channels <= 2 && spec.freq >= 1000 && spec.freq <= 96000 && length > 0 &&
                  (spec.format == AUDIO_U8 || spec.format == AUDIO_S16SYS);
    if (usable) {
        auto made = std::make_shared<PlatSoundImage>();
        made->m_channels = channels;
        made->m_sourceRate = spec.freq;
        made->m_sourceFrameBytes = bits / 8 * spec.channels;
        made->m_sourceFrames = length / made->m_sourceFrameBytes;
        PlatAudioConverter converter;
        if (converter.Reset(bits, spec.channels, spec.freq, rate, channels) &&
            converter.Put(data, static_cast<size_t>(made->m_sourceFrames) * made->m_sourceFrameBytes,
                          made->m_samples)) {
            converter.Flush(made->m_samples);
            if (made->Frames() > 0)
                image = std::move(made);
        }
    }
    SDL_FreeWAV(data);
    return image;
}
