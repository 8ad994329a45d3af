#include "Plat/PlatSoundImage.h"

#include <SDL.h>

#include "Plat/PlatAudioConverter.h"

std::shared_ptr<const PlatSoundImage> PlatSoundImage::Decode(std::span<const uint8_t> wav, int32_t rate,
                                                             int32_t channels)
{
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
