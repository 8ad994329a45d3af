#include "Plat/PlatSdlAudioOutput.h"

#include <SDL.h>

#include "Plat/PlatDebugOutput.h"

namespace {

void Pull(void* user, Uint8* stream, int length)
{
    static_cast<PlatAudioSource*>(user)->Fill(stream, static_cast<size_t>(length));
}

} // namespace

PlatSdlAudioOutput::~PlatSdlAudioOutput()
{
    Close();
}

bool PlatSdlAudioOutput::Open(const PlatAudioFormat& format, int32_t, PlatAudioSource* source)
{
    Close();
    m_format = format;
    m_source = source;
    if (OpenDevice())
        return true;
    m_source = nullptr;
    return false;
}

bool PlatSdlAudioOutput::OpenDevice()
{
    SDL_AudioSpec want{};
    want.freq = m_format.rate;
    want.format = m_format.bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(m_format.channels);
    want.samples = 1024;
    want.callback = Pull;
    want.userdata = m_source;
    // No allowed changes: SDL converts to the device behind our back, so the
    // mixer always sees the format it asked for.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!m_device)
        return false;
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void PlatSdlAudioOutput::Close()
{
    m_released = false;
    m_source = nullptr;
    if (!m_device)
        return;
    // Returns only after the last callback has run.
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

std::string PlatSdlAudioOutput::Name() const
{
    const char* driver = m_device || m_released ? SDL_GetCurrentAudioDriver() : nullptr;
    return driver ? driver : "";
}

void PlatSdlAudioOutput::Pause()
{
    if (!m_device)
        return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_released = true;
}

void PlatSdlAudioOutput::Resume()
{
    if (!m_released)
        return;
    if (OpenDevice()) {
        m_released = false;
        return;
    }
    // Still given back (a film may hold the only device): the game goes on
    // silent, and the next Resume tries again.
    PlatDebugOutput::Write("Sound: the audio device does not open again.\n");
}
