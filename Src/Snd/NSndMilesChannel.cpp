/*
 * Drives one mixer voice for a sound held in memory or a WAV file streamed in pieces. PlayStream
 * reads the header, sets up the voice and primes it with two refills; later refills come from the
 * mixer's end-of-buffer events, and its other event ends the stream and reports the end. m_lock
 * guards the stream's file and state, which the caller's thread and the mixer's both reach.
 * Callbacks, closing and deleting happen outside that lock.
 */
#include "Snd/NSndMilesChannel.h"

#include <algorithm>
#include <utility>

#include "Plat/PlatMixer.h"
#include "Snd/NSndMilesInterface.h"
#include "Snd/NSndSample.h"
#include "Sys/NSysException.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLog.h"

NSndMilesChannel::NSndMilesChannel(NSndMilesInterface* owner, PlatMixer& mixer, int32_t voice)
    : m_mixer(mixer), m_voice(voice)
{
    m_interface = owner;
    m_mixer.SetHandler(m_voice, [this](PlatMixerEvent event, uint32_t sound) {
        if (event == PlatMixerEvent::endOfBuffer)
            OnBufferEmpty();
        else
            OnSoundEnd(sound);
    });
}

NSndMilesChannel::~NSndMilesChannel()
{
    // The handler captures this, so it is removed before the channel's members go.
    m_mixer.SetHandler(m_voice, nullptr);
    EndStream();
}

NSysFile* NSndMilesChannel::GetStreamFile()
{
    // The lock covers reading the pointer only, not later use of the file.
    NSysCriticalSection::Guard guard(m_lock);
    return m_streamFile;
}

void NSndMilesChannel::PlayMemory(NSndSample* sample)
{
    // A play on a busy channel ends what it played, its stream included.
    Stop();
    if (!sample || !sample->GetImage())
        return;
    m_memorySample = sample;
    m_mixer.InitMemory(m_voice, sample->GetImage());
    // Takes the sound's own rate, so that ApplySettings does not push the previous sound's.
    m_rate = m_mixer.Rate(m_voice);
    ApplySettings();
    m_mixer.Start(m_voice);
}

bool NSndMilesChannel::PlayStream(NSysFile* file, bool closeWhenDone, bool deleteWhenDone)
{
    // Comes before the null test, so a null file still silences the channel.
    Stop();
    if (!file)
        return false;
    bool ok = false;
    {
        NSysCriticalSection::Guard guard(m_lock);
        m_memorySample = nullptr;
        m_streamFile = file;
        m_closeStream = closeWhenDone;
        m_deleteStream = deleteWhenDone;
        try {
            // The WAV may begin inside a larger file: from position 1000, a data offset of 44
            // gives m_dataStart 1044.
            int32_t start = file->GetPosition();
            std::vector<uint8_t> head(PlatWavInfo::kHeadSize);
            head.resize(file->Read(head.data(), PlatWavInfo::kHeadSize));
            if (std::optional<PlatWavInfo> info = PlatWavInfo::Read(head)) {
                m_info = *info;
                m_dataStart = start + static_cast<int32_t>(info->dataOffset);
                ok = file->Seek(m_dataStart, NSysFile::begin) == m_dataStart;
            }
        } catch (NSysException* e) {
            e->Delete();
        }
        // After a failed parse m_info holds an earlier sound or the defaults; the !ok test then
        // keeps this format from reaching InitStream.
        PlatStreamFormat format = PlatStreamFormat::Of(m_info);
        if (!ok || !m_mixer.InitStream(m_voice, format)) {
            NSysLog("NORVO: Sound: %s is not a playable WAV file.\n", static_cast<const char*>(file->GetFileName()));
            m_dataStart = -1;
            ok = false;
        } else {
            m_streamed = 0;
            m_rate = m_info.rate;
            m_buffer.resize(static_cast<size_t>(PlatMixer::MinimumBufferSize(format)));
        }
    }
    if (!ok) {
        // Disposes of the file as its flags ask, so the caller need not clean up after a failure.
        EndStream();
        return false;
    }
    ApplySettings();
    // Primes both buffers. This waits until m_lock is released, because the buffer callback may
    // take its owner's lock, which precedes the channel's in the lock order.
    OnBufferEmpty();
    OnBufferEmpty();
    return true;
}

void NSndMilesChannel::ApplySettings()
{
    SetVolume(m_volume);
    SetRate(m_rate);
    SetLoopCount(m_loopCount);
    SetLoopBlock(m_loopStart, m_loopEnd);
}

void NSndMilesChannel::OnBufferEmpty()
{
    NSndChannel::OnBufferEmpty();
    Refill();
}

void NSndMilesChannel::Refill()
{
    NSysCriticalSection::Guard guard(m_lock);
    if (!m_streamFile)
        return;
    // Without a free buffer nothing may be read, or those bytes would be lost to the stream.
    int32_t index = m_mixer.BufferReady(m_voice);
    if (index < 0)
        return;
    const uint32_t size = static_cast<uint32_t>(m_buffer.size());
    uint32_t got = 0;
    try {
        // Stops at the data's end, short of any chunks after it: with 10000 bytes of data, 8192
        // streamed and a 4096-byte buffer, 1808 are wanted.
        uint32_t want = std::min(size, m_info.dataLength - std::min(m_streamed, m_info.dataLength));
        got = m_streamFile->Read(m_buffer.data(), want);
        m_streamed += got;
        // An endless stream wraps to its data start until the buffer is
        // full; a pass that reads nothing from the start (no data at all)
        // stops it, and the stream ends with what it has.
        while (m_loopCount == 0 && got < size) {
            // With 1000 bytes of data and a 4096-byte buffer, four whole passes and 96 bytes fill
            // it; m_streamed is then 96, where the next refill goes on.
            m_streamFile->Seek(m_dataStart, NSysFile::begin);
            m_streamed = 0;
            uint32_t more = m_streamFile->Read(m_buffer.data() + got, std::min(size - got, m_info.dataLength));
            if (more == 0)
                break;
            m_streamed += more;
            got += more;
        }
    } catch (NSysException* e) {
        // A read error ends the stream after what was read.
        e->Delete();
        got = 0;
    }
    // Loaded even when got is 0, as nothing else here tells the mixer that the data has run out.
    m_mixer.LoadBuffer(m_voice, index, m_buffer.data(), got);
}

void NSndMilesChannel::OnSoundEnd(uint32_t sound)
{
    // A sound started since (PlayStream starts it under the lock) keeps its
    // stream, and its own end is still to come.
    if (EndStream(sound))
        NSndChannel::OnEnd();
}

bool NSndMilesChannel::EndStream(std::optional<uint32_t> sound)
{
    NSysFile* file = nullptr;
    bool close = false;
    bool remove = false;
    {
        NSysCriticalSection::Guard guard(m_lock);
        // Tested under the same lock that takes the file, so PlayStream cannot put a new one in
        // between.
        if (sound && !m_mixer.IsCurrentSound(m_voice, *sound))
            return false;
        file = std::exchange(m_streamFile, nullptr);
        close = m_closeStream;
        remove = m_deleteStream;
        m_dataStart = -1;
    }
    // Still true without a file: a memory sound has no stream, but its end must be reported.
    if (!file)
        return true;
    if (close) {
        try {
            file->Close();
        } catch (NSysException* e) {
            // Swallowed so that the delete below still happens.
            e->Delete();
        }
    }
    if (remove)
        delete file;
    return true;
}

void NSndMilesChannel::Pause()
{
    m_mixer.Pause(m_voice);
}

void NSndMilesChannel::Resume()
{
    m_mixer.Resume(m_voice);
}

void NSndMilesChannel::Stop()
{
    m_mixer.End(m_voice);
    EndStream();
}

bool NSndMilesChannel::IsBusy()
{
    // A paused voice counts as busy, so a search for an idle channel passes it over.
    return m_mixer.Status(m_voice) != PlatMixerVoice::kStatusDone;
}

bool NSndMilesChannel::IsPaused()
{
    return m_mixer.Status(m_voice) == PlatMixerVoice::kStatusStopped;
}

void NSndMilesChannel::SetRate(int32_t rate)
{
    m_rate = rate;
    m_mixer.SetRate(m_voice, rate);
}

void NSndMilesChannel::SetVolume(int32_t volume)
{
    m_volume = volume;
    m_mixer.SetVolume(m_voice, volume);
}

void NSndMilesChannel::SetPan(int32_t pan)
{
    m_pan = pan;
    m_mixer.SetPan(m_voice, pan);
}

void NSndMilesChannel::SetLoopCount(int32_t count)
{
    // Keeps -1 as given, though the mixer gets 1 for a single play.
    m_loopCount = count;
    // A stream loops by rereading its file (Refill), not in the mixer.
    if (!GetStreamFile())
        m_mixer.SetLoopCount(m_voice, count == -1 ? 1 : count);
}

void NSndMilesChannel::SetLoopBlock(int32_t start, int32_t end)
{
    m_loopStart = start;
    m_loopEnd = end;
    m_mixer.SetLoopBlock(m_voice, start, end);
}

int32_t NSndMilesChannel::GetPosition()
{
    return m_mixer.Position(m_voice);
}

int32_t NSndMilesChannel::GetPositionMs()
{
    return m_mixer.PositionMs(m_voice);
}

int32_t NSndMilesChannel::GetLengthMs()
{
    return m_mixer.LengthMs(m_voice);
}

int32_t NSndMilesChannel::GetGranularity()
{
    return m_mixer.Granularity(m_voice);
}

void NSndMilesChannel::SetPosition(int32_t bytes)
{
    m_mixer.SetPosition(m_voice, bytes);
}

void NSndMilesChannel::SetPositionMs(int32_t ms)
{
    m_mixer.SetPositionMs(m_voice, ms);
}
