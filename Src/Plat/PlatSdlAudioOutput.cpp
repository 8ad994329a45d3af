#include "Plat/PlatSdlAudioOutput.h"

#include <SDL.h>

namespace {

void Pull(void* user, Uint8* stream, int length)
{
    static_cast<PlatAudioSource*>(user)->Fill(stream, static_cast<size_t>(length));
}

}  // namespace

PlatSdlAudioOutput::~PlatSdlAudioOutput()
{
    Close();
}

bool PlatSdlAudioOutput::Open(const PlatAudioFormat& format, int32_t, PlatAudioSource* source)
{
    Close();
    SDL_AudioSpec want{};
    want.freq = format.rate;
    want.format = format.bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(format.channels);
    want.samples = 1024;
    want.callback = Pull;
    want.userdata = source;
    // No allowed changes: SDL converts to the device behind our back, so the
    // mixer always sees the format it asked for.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!m_device)
        return false;
    m_source = source;
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void PlatSdlAudioOutput::Close()
{
    if (!m_device)
        return;
    // Returns only after the last callback has run.
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_source = nullptr;
}

std::string PlatSdlAudioOutput::Name() const
{
    const char* driver = m_device ? SDL_GetCurrentAudioDriver() : nullptr;
    return driver ? driver : "";
}

void PlatSdlAudioOutput::Pause()
{
    if (m_device)
        SDL_PauseAudioDevice(m_device, 1);
}

void PlatSdlAudioOutput::Resume()
{
    if (m_device)
        SDL_PauseAudioDevice(m_device, 0);
}
