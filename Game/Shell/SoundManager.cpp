/*
 * Plays waves by number on the sound interface's channels and records which channel carries which
 * wave. Preloaded samples, streams and transients have separate records, all guarded by m_lock
 * because ends are reported from another thread. A play call takes a channel, has Prepare clear
 * its old records, then starts the sound; when it ends, the callback reaches OnSampleDone and
 * Retire clears the records again. PreloadSamples has to run before PlaySample has samples to
 * play, and ended transients keep theirs until StopAll.
 */
#include "Shell/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Base/Directories.h"
#include "Base/RegistryReader.h"
#include "Snd/NSndChannel.h"
#include "Snd/NSndInterface.h"
#include "Sys/NSysLog.h"

namespace {

SoundManager* g_manager = nullptr;
// Kept outside the manager, so it can be set before Create and survives Destroy.
PlatMainWindow* g_notifyWindow = nullptr;

// Stream records start at slot 0 for wave kFirstPlayable. Callers check IsPlayable first, since a
// lower wave would give a negative slot.
int32_t StreamSlot(int32_t wave) noexcept
{
    return wave - WaveTable::kFirstPlayable;
}

}  // namespace

void SoundManager::Create(NSndInterface* sound)
{
    // A second Create keeps the existing manager and ignores its argument.
    if (!g_manager)
        g_manager = new SoundManager(sound);
}

void SoundManager::Destroy()
{
    delete g_manager;
    g_manager = nullptr;
}

SoundManager* SoundManager::Get() noexcept
{
    return g_manager;
}

void SoundManager::SetNotifyWindow(PlatMainWindow* window) noexcept
{
    g_notifyWindow = window;
}

// The lock lives in the shared Link, not in the manager, so a late callback can still take it
// after the manager is gone. m_link must be declared before m_lock, which is initialised from it.
SoundManager::SoundManager(NSndInterface* sound)
    : m_sound(sound), m_link(std::make_shared<Link>()), m_lock(m_link->lock),
      m_soundFolder(Directories::Get().GetSoundDir())
{
    m_link->owner = this;
}

SoundManager::~SoundManager()
{
    NSysCriticalSection::Guard guard(m_lock);
    // Clearing the owner under the lock waits for a callback in progress and makes later ones do
    // nothing. The guard lets go before the members are destroyed.
    m_link->owner = nullptr;
    if (m_sound) {
        for (NSndSample*& sample : m_samples) {
            if (sample)
                m_sound->ReleaseSample(std::exchange(sample, nullptr));
        }
    }
}

bool SoundManager::IsOpen() const noexcept
{
    return m_sound && m_sound->IsOpen();
}

// The index is not checked here; callers pass a preloaded or playable wave.
NSysString SoundManager::WavePath(int32_t wave) const
{
    return m_soundFolder + WaveTable::kNames[static_cast<size_t>(wave)];
}

void SoundManager::PreloadSamples()
{
    if (!m_sound)
        return;
    for (int32_t wave = 0; wave < WaveTable::kPreloaded; ++wave)
        m_samples[static_cast<size_t>(wave)] = m_sound->LoadSample(WavePath(wave), nullptr);
}

// Makes a channel ready for a new sound. The caller holds m_lock, as the records change here.
void SoundManager::Prepare(NSndChannel* channel, bool loop, int32_t volume)
{
    if (std::find(m_hooked.begin(), m_hooked.end(), channel) == m_hooked.end()) {
        // Each channel is hooked once and keeps its callback from then on. The callback captures
        // the link rather than this, so it stays valid after the manager is deleted.
        channel->SetEndCallback([link = m_link](NSndChannel* ended) {
            NSysCriticalSection::Guard guard(link->lock);
            if (link->owner)
                link->owner->OnSampleDone(ended);
        });
        m_hooked.push_back(channel);
    }
    // Old records must go before the new sound starts. Otherwise StopStream for the earlier wave
    // would stop whatever now plays on this channel.
    Retire(channel);
    // The count is 0 for an endless sound and -1 for a single pass, not a number of repeats.
    channel->SetLoopCount(loop ? 0 : -1);
    channel->SetVolume(volume);
}

NSndChannel* SoundManager::PlaySample(int32_t wave, bool loop)
{
    if (wave < 0 || wave >= kSampleSlots || !IsOpen())
        return nullptr;
    NSysCriticalSection::Guard guard(m_lock);
    NSndChannel* channel = m_sound->GetChannel(-1);
    if (!channel)
        return nullptr;
    const auto slot = static_cast<size_t>(wave);
    Prepare(channel, loop, kFullVolume);
    channel->PlayMemory(m_samples[slot]);
    // The record changes only if the channel really started; otherwise the wave's earlier channel,
    // or null, is returned.
    if (channel->IsBusy())
        m_sampleChannels[slot] = channel;
    return m_sampleChannels[slot];
}

NSndChannel* SoundManager::PlayStream(int32_t wave, bool loop)
{
    if (!WaveTable::IsPlayable(wave)) {
        NSysLog("Playing non-existent stream sound %d\n", static_cast<int>(wave));
        return nullptr;
    }
    if (!IsOpen())
        return nullptr;
    NSysCriticalSection::Guard guard(m_lock);
    NSndChannel* channel = m_sound->GetChannel(-1);
    if (!channel)
        return nullptr;
    Prepare(channel, loop, kFullVolume);
    if (!channel->PlayFile(WavePath(wave)))
        return nullptr;
    // There is one record per wave: starting the same stream again replaces it, and StopStream
    // then reaches the newer channel.
    m_streamChannels[static_cast<size_t>(StreamSlot(wave))] = channel;
    return channel;
}

bool SoundManager::StopStream(int32_t wave)
{
    if (!WaveTable::IsPlayable(wave))
        return false;
    NSysCriticalSection::Guard guard(m_lock);
    NSndChannel* channel = m_streamChannels[static_cast<size_t>(StreamSlot(wave))];
    if (!channel)
        return false;
    // The record is not cleared here; that happens when the end is served, the channel is reused
    // or StopAll runs.
    channel->Stop();
    return true;
}

NSndChannel* SoundManager::PlayTransient(int32_t wave, bool attenuate, int32_t x, int32_t y)
{
    if (!WaveTable::IsPlayable(wave)) {
        NSysLog("Trying to play non-existent transient sound %d\n", static_cast<int>(wave));
        return nullptr;
    }
    // The load happens under the lock too: ends arrive on the mixer's own
    // service thread outside its lock, so the output never waits for it.
    NSysCriticalSection::Guard guard(m_lock);
    if (!IsOpen())
        return nullptr;
    NSndChannel* channel = m_sound->GetChannel(-1);
    if (!channel)
        return nullptr;
    int32_t volume = kFullVolume;
    // The volume is worked out once, at the start, and does not follow a listener who moves while
    // the sound plays.
    if (attenuate && m_listenerX && m_listenerY)
        volume = AttenuatedVolume(kFullVolume, x, y);
    // An inaudible sound returns before its file is loaded.
    if (volume == 0)
        return nullptr;
    NSndSample* sample = m_sound->LoadSample(WavePath(wave), nullptr);
    if (!sample)
        return nullptr;
    // Prepare has to come before Add, because its Retire would move the new record straight to the
    // finished list.
    Prepare(channel, false, volume);
    m_active.Add(Transient{sample, channel, wave});
    channel->PlayMemory(sample);
    return channel;
}

bool SoundManager::PlayOnChannel(int32_t channel, NSndSample* sample, int32_t volume)
{
    NSysCriticalSection::Guard guard(m_lock);
    NSndChannel* target = IsOpen() && sample ? m_sound->GetChannel(channel) : nullptr;
    if (!target)
        return false;
    // A transient that ended on this channel before its end was served would
    // otherwise read as playing for as long as this sample plays.
    Prepare(target, false, volume);
    // The sample is not recorded, so it stays the caller's to release and must remain loaded while
    // it plays.
    target->PlayMemory(sample);
    return true;
}

// A wave can be active several times; the first record found answers for it, so StopTransient
// stops at most one per call. The caller holds m_lock.
int32_t SoundManager::FindActive(int32_t wave) const noexcept
{
    for (int32_t index = 0; index < m_active.GetSize(); ++index) {
        if (m_active[index].wave == wave)
            return index;
    }
    return -1;
}

bool SoundManager::IsTransientPlaying(int32_t wave)
{
    NSysCriticalSection::Guard guard(m_lock);
    const int32_t index = FindActive(wave);
    // A record outlives its sound until the end is served, so the channel is asked as well.
    return index >= 0 && m_active[index].channel->IsBusy();
}

bool SoundManager::StopTransient(int32_t wave)
{
    NSysCriticalSection::Guard guard(m_lock);
    const int32_t index = FindActive(wave);
    if (index < 0 || !m_active[index].channel->IsBusy())
        return false;
    m_active[index].channel->Stop();
    return true;
}

void SoundManager::SetListener(const int32_t* x, const int32_t* y) noexcept
{
    // The pointers are kept and read at each attenuated start, so the coordinates must stay valid
    // until they are replaced. A null turns attenuation off.
    m_listenerX = x;
    m_listenerY = y;
}

int32_t SoundManager::AttenuatedVolume(int32_t volume, int32_t x, int32_t y) const noexcept
{
    if (!m_listenerX || !m_listenerY)
        return volume;
    // 64-bit, and far points ruled out before squaring: the distance between
    // two 32-bit points overflows 32-bit squares.
    const int64_t dx = static_cast<int64_t>(x) - *m_listenerX;
    const int64_t dy = static_cast<int64_t>(y) - *m_listenerY;
    if (dx < -kHearingRange || dx > kHearingRange || dy < -kHearingRange || dy > kHearingRange)
        return 0;
    const int64_t squared = dx * dx + dy * dy;
    // The box test above lets corners through: a point a full range away on both axes passes it
    // but lies outside the circle.
    if (squared > static_cast<int64_t>(kHearingRange) * kHearingRange)
        return 0;
    const double distance = std::sqrt(static_cast<double>(squared));
    if (distance <= 1.0)
        return volume;
    // The volume falls in a straight line to 0 at the range: 100 at a quarter of the range gives
    // 100 - 100 * 0.25 = 75. The cast drops the fraction.
    return static_cast<int32_t>(volume - volume * (distance / kHearingRange));
}

void SoundManager::StopAll()
{
    NSysCriticalSection::Guard guard(m_lock);
    // Channels stop before any sample is released, since they may still be reading it. This is the
    // one place that releases the samples of transients.
    if (m_sound)
        m_sound->StopAllChannels();
    for (const Transient& transient : m_active) {
        if (m_sound)
            m_sound->ReleaseSample(transient.sample);
    }
    m_active.RemoveAll();
    while (!m_finished.IsEmpty()) {
        const Transient transient = m_finished.RemoveHead();
        if (m_sound)
            m_sound->ReleaseSample(transient.sample);
    }
    m_sampleChannels.fill(nullptr);
    m_streamChannels.fill(nullptr);
}

void SoundManager::OnSampleDone(NSndChannel* channel)
{
    // The end callback already holds this same lock, so it has to be one that its own thread can
    // enter again.
    NSysCriticalSection::Guard guard(m_lock);
    // A channel that plays again ended an earlier sound, whose records its
    // new start has settled.
    if (channel->IsBusy())
        return;
    Retire(channel);
}

// Forgets everything recorded for the channel. It runs under m_lock, both from Prepare and when an
// end is served.
void SoundManager::Retire(NSndChannel* channel)
{
    std::replace(m_sampleChannels.begin(), m_sampleChannels.end(), channel, static_cast<NSndChannel*>(nullptr));
    std::replace(m_streamChannels.begin(), m_streamChannels.end(), channel, static_cast<NSndChannel*>(nullptr));
    // The index moves on only when nothing was removed, because RemoveAt shifts the next record
    // into the current place.
    for (int32_t index = 0; index < m_active.GetSize();) {
        if (m_active[index].channel == channel) {
            // The sample stays loaded until StopAll.
            m_finished.AddTail(m_active[index]);
            m_active.RemoveAt(index);
        } else {
            ++index;
        }
    }
}

bool SoundManager::PlayCdTrack(int32_t track)
{
    NSysString resource;
    // The registry value must exist and begin with a backslash, or no CD music plays and the
    // remembered track is left unchanged.
    if (!RegistryReader::Get().ReadValue("Resource", resource) || resource[0] != '\\')
        return false;
    // Remembered before the attempt, so ReplayCdTrack can try again after a failed start.
    m_cdTrack = track;
    return m_sound && m_sound->PlayCDTrack(track, true, g_notifyWindow);
}

void SoundManager::StopCdMusic()
{
    if (m_sound)
        m_sound->StopCD();
    // With no track remembered, ReplayCdTrack does nothing.
    m_cdTrack = kNoTrack;
}

void SoundManager::ReplayCdTrack()
{
    if (m_cdTrack != kNoTrack)
        static_cast<void>(PlayCdTrack(m_cdTrack));
}

void SoundManager::PauseDevice()
{
    if (m_sound)
        m_sound->Pause();
}

void SoundManager::ResumeDevice()
{
    if (m_sound)
        m_sound->Resume();
}

std::vector<int32_t> SoundManager::ActiveTransients() const
{
    // The waves are copied under the lock, so the caller's list does not change when sounds end. A
    // wave active twice appears twice.
    NSysCriticalSection::Guard guard(m_lock);
    std::vector<int32_t> waves;
    for (const Transient& transient : m_active)
        waves.push_back(transient.wave);
    return waves;
}

std::vector<int32_t> SoundManager::FinishedTransients() const
{
    NSysCriticalSection::Guard guard(m_lock);
    std::vector<int32_t> waves;
    for (auto pos = m_finished.GetHeadPosition(); pos;)
        waves.push_back(m_finished.GetNext(pos).wave);
    return waves;
}

NSndChannel* SoundManager::GetStreamChannel(int32_t wave) const
{
    if (!WaveTable::IsPlayable(wave))
        return nullptr;
    NSysCriticalSection::Guard guard(m_lock);
    // The lock is released on return, so the channel may have ended or taken another sound by the
    // time the caller uses it.
    return m_streamChannels[static_cast<size_t>(StreamSlot(wave))];
}
