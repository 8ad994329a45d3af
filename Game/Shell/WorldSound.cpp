/*
 * Passes the rules' sound requests on to the sound manager and drops the results of starts and
 * stops, so a start that fails is silent to the caller. Channel queries go straight to the
 * manager's interface and allow for its being null. A frame sound is checked by Load, given an
 * idle channel by GetFreeChannel and started there by Play.
 */
#include "Shell/WorldSound.h"

#include "AI/Suspect_AI.h"
#include "Shell/SoundManager.h"
#include "Snd/NSndChannel.h"
#include "Snd/NSndInterface.h"
#include "World/SoundHandle.h"

WorldSound::WorldSound(SoundManager& manager) : m_manager(manager) {}

WorldSound::~WorldSound()
{
    // The manager holds pointers to this object's coordinates, so they are withdrawn before the
    // members go.
    m_manager.SetListener(nullptr, nullptr);
}

bool WorldSound::IsEnabled()
{
    NSndInterface* sound = m_manager.GetInterface();
    return sound && sound->IsOpen();
}

int32_t WorldSound::GetFreeChannel()
{
    NSndInterface* sound = m_manager.GetInterface();
    if (!sound)
        return -1;
    // Nothing is reserved: until something plays on the channel, a second call can return the same
    // index.
    for (int32_t index = 0; index < sound->GetChannelCount(); ++index) {
        NSndChannel* channel = sound->GetChannel(index);
        if (channel && !channel->IsBusy())
            return index;
    }
    return -1;
}

void WorldSound::SetListener(int32_t x, int32_t y)
{
    m_listenerX = x;
    m_listenerY = y;
    m_manager.SetListener(&m_listenerX, &m_listenerY);
}

int32_t WorldSound::GetPositionalVolume(int32_t volume, int32_t x, int32_t y)
{
    return m_manager.AttenuatedVolume(volume, x, y);
}

bool WorldSound::Load(FrameSound* sound)
{
    auto* handle = dynamic_cast<SoundHandle*>(sound);
    return handle && handle->GetSample();
}

void WorldSound::Play(int32_t channel, FrameSound* sound, int32_t volume)
{
    auto* handle = dynamic_cast<SoundHandle*>(sound);
    // A null sound, or one that is not a SoundHandle, reaches the manager as a null sample.
    NSndSample* sample = handle ? handle->GetSample() : nullptr;
    static_cast<void>(m_manager.PlayOnChannel(channel, sample, volume));
}

void WorldSound::StopAllChannels()
{
    // Bypasses the manager, whereas StopAll also releases the transients' samples and forgets the
    // manager's records.
    if (NSndInterface* sound = m_manager.GetInterface())
        sound->StopAllChannels();
}

void WorldSound::PlaySample(int32_t sample)
{
    static_cast<void>(m_manager.PlaySample(sample, false));
}

void WorldSound::StopTransient(RufkinObject* source)
{
    auto* suspect = dynamic_cast<Suspect_AI*>(source);
    if (suspect && suspect->GetVoice() != Suspect_AI::kNoVoice)
        static_cast<void>(m_manager.StopTransient(suspect->GetVoice()));
}

void WorldSound::PlayCdTrack(int32_t track)
{
    static_cast<void>(m_manager.PlayCdTrack(track));
}

void WorldSound::StopAll()
{
    m_manager.StopAll();
}

void WorldSound::PlayTransient(int32_t wave, bool attenuate, int32_t x, int32_t y)
{
    static_cast<void>(m_manager.PlayTransient(wave, attenuate, x, y));
}

bool WorldSound::IsTransientPlaying(int32_t wave)
{
    return m_manager.IsTransientPlaying(wave);
}
