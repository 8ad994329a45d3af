/*
 * Feeds source samples to an SDL audio stream and appends the converted 16-bit samples to the
 * caller's vector. Put and Flush need a successful Reset first, and both collect their output
 * through Drain.
 */
#include "Plat/PlatAudioConverter.h"

#include <SDL.h>

PlatAudioConverter::~PlatAudioConverter()
{
    if (m_stream)
        SDL_FreeAudioStream(m_stream);
}

bool PlatAudioConverter::Reset(int32_t sourceBits, int32_t sourceChannels, int32_t sourceRate, int32_t rate,
                               int32_t channels)
{
    if (m_stream)
        SDL_FreeAudioStream(m_stream);
    m_stream = SDL_NewAudioStream(sourceBits == 8 ? AUDIO_U8 : AUDIO_S16SYS, static_cast<Uint8>(sourceChannels),
                                  sourceRate, AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
    return m_stream != nullptr;
}

bool PlatAudioConverter::Put(const void* data, size_t bytes, std::vector<int16_t>& out)
{
    if (!m_stream)
        return false;
    // An empty Put skips SDL but still drains what is ready.
    if (bytes && SDL_AudioStreamPut(m_stream, data, static_cast<int>(bytes)) != 0)
        return false;
    Drain(out);
    return true;
}

void PlatAudioConverter::Flush(std::vector<int16_t>& out)
{
    if (!m_stream)
        return;
    SDL_AudioStreamFlush(m_stream);
    Drain(out);
}

void PlatAudioConverter::Drain(std::vector<int16_t>& out)
{
    int ready = SDL_AudioStreamAvailable(m_stream);
    if (ready <= 0)
        return;
    size_t first = out.size();
    // SDL counts bytes, the vector samples: 4096 ready bytes add 2048 elements.
    out.resize(first + static_cast<size_t>(ready) / sizeof(int16_t));
    int got = SDL_AudioStreamGet(m_stream, out.data() + first, ready);
    // Trims to what arrived; a failed get adds nothing.
    out.resize(first + static_cast<size_t>(got > 0 ? got : 0) / sizeof(int16_t));
}
