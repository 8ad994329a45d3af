/*
 * Sends a film's samples to one of two outputs: the lent mixer voice, tried first, or an SDL
 * device opened when that fails. Open leaves at most one of them in use, and the other calls go to
 * both sides because each ignores them when it is not open. A nonzero m_device marks the SDL path
 * and also stands for one reference on SDL's audio subsystem, which Close gives back.
 */
#include "Plat/PlatMovieAudio.h"

#include <cerrno>

#include <SDL.h>

#include "Plat/PlatDebugOutput.h"

PlatMovieAudio::~PlatMovieAudio()
{
    Close();
}

int PlatMovieAudio::Open()
{
    Close();
    if (m_voice.Open(kRate))
        return 0;
    // Counted by SDL: the game's own output, if open, keeps the subsystem.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        PlatDebugOutput::Write("Movie sound: SDL audio does not start.\n");
        return -ENODEV;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = kChannels;
    wanted.samples = 1024;
    // No allowed changes: SDL converts to whatever the device takes.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // The subsystem reference is returned here, since Close does nothing for SDL while m_device is
    // 0.
    if (m_device == 0) {
        PlatDebugOutput::Write("Movie sound: no SDL audio device opens.\n");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return -ENODEV;
    }
    return 0;
}

void PlatMovieAudio::Close()
{
    m_voice.Close();
    if (m_device == 0)
        return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void PlatMovieAudio::Pause(bool paused)
{
    m_voice.Pause(paused);
    if (m_device != 0)
        SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

bool PlatMovieAudio::CanQueue() const
{
    // SDL's queue grows as needed, so a device takes samples at any time.
    return m_device != 0 || m_voice.CanQueue();
}

void PlatMovieAudio::Queue(const int16_t* samples, uint32_t frames)
{
    m_voice.Queue(samples, frames);
    if (m_device != 0 && frames != 0)
        SDL_QueueAudio(m_device, samples, frames * kBytesPerFrame);
}

uint32_t PlatMovieAudio::QueuedFrames() const
{
    if (m_device == 0)
        return m_voice.QueuedFrames();
    // SDL counts bytes: 4096 queued bytes are 1024 stereo frames.
    return SDL_GetQueuedAudioSize(m_device) / kBytesPerFrame;
}

void PlatMovieAudio::Clear()
{
    m_voice.Clear();
    if (m_device != 0)
        SDL_ClearQueuedAudio(m_device);
}
