/*
 * Plays numbered WAV files as the tracks of a CD through one mixer voice. Open scans the folder
 * and records which tracks play and how long they last. Play opens a file, sets up the voice and
 * loads the first buffers; after that the mixer's end-of-buffer events call Refill until the data
 * runs out, and its other event leads to OnEnd, which closes the file and may notify. The track
 * list and the playing state are shared between callers and the mixer's events, so both sides take
 * m_lock.
 */
#include "Plat/PlatCdDrive.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "Plat/PlatHostFile.h"
#include "Plat/PlatMixer.h"
#include "Plat/PlatWavInfo.h"

namespace {

// Reads the header of a WAV file at the descriptor; null when it is none we
// play.
std::optional<PlatWavInfo> ReadHead(int file)
{
    std::vector<uint8_t> head(PlatWavInfo::kHeadSize);
    size_t got = 0;
    // A read may return fewer bytes than asked, so it repeats until the head is full or the file
    // ends. A file shorter than the head is still parsed, from the bytes it has.
    while (got < head.size()) {
        PlatResult<int64_t> read = PlatHostFile::Read(file, head.data() + got, head.size() - got);
        if (!read.Ok() || read.value <= 0)
            break;
        got += static_cast<size_t>(read.value);
    }
    head.resize(got);
    return PlatWavInfo::Read(head);
}

// The play time of the data that the file holds: a header may claim more.
int64_t LengthMs(const PlatWavInfo& info, int64_t fileSize)
{
    const int64_t data = std::clamp<int64_t>(fileSize - info.dataOffset, 0, info.dataLength);
    // Only whole blocks count. With 4-byte frames at 44100 Hz, a data offset of 44, a file of
    // 176444 bytes and a header claiming 200000, data is 176400, which makes 44100 frames and 1000
    // ms. ADPCM counts whole compressed blocks, each worth samplesPerBlock frames.
    const int64_t frames = info.IsAdpcm() ? data / info.blockAlign * info.samplesPerBlock : data / info.blockAlign;
    return frames * 1000 / info.rate;
}

}  // namespace

PlatCdDrive::PlatCdDrive(PlatMixer& mixer, int32_t voice, Notifier notifier)
    : m_mixer(mixer), m_voice(voice), m_notifier(std::move(notifier))
{
    // The handler captures this, so the destructor has to remove it before the object goes.
    m_mixer.SetHandler(m_voice, [this](PlatMixerEvent event, uint32_t sound) {
        if (event == PlatMixerEvent::endOfBuffer)
            Refill();
        else
            OnEnd(sound);
    });
}

PlatCdDrive::~PlatCdDrive()
{
    Close();
    m_mixer.SetHandler(m_voice, nullptr);
}

std::string PlatCdDrive::TrackName(int32_t track) const
{
    char name[16];
    std::snprintf(name, sizeof name, "Track%02d.wav", static_cast<int>(track));
    return m_folder + name;
}

bool PlatCdDrive::Open()
{
    // The scan fills a local list without the lock, so file access does not hold up other threads;
    // the finished list is swapped in at the end.
    std::vector<Track> tracks;
    for (int32_t n = 1; n <= kMaxTracks; ++n) {
        std::string name = TrackName(n);
        if (PlatHostFile::Exists(name.c_str()) != PlatHostFile::Kind::kFile)
            continue;
        // Growing to n also creates the missing lower numbers as unplayable tracks of zero length.
        // With only files 2 and 5, the list has five entries, and 1, 3 and 4 do not play. A file
        // that exists but cannot be opened or parsed keeps its number in the same way.
        tracks.resize(static_cast<size_t>(n));
        PlatResult<int> file = PlatHostFile::Open(name.c_str(), PlatHostFile::kRead);
        if (!file.Ok())
            continue;
        std::optional<PlatWavInfo> info = ReadHead(file.value);
        PlatResult<int64_t> size = PlatHostFile::Seek(file.value, 0, PlatHostFile::kEnd);
        if (info && size.Ok()) {
            Track& track = tracks.back();
            track.playable = true;
            track.lengthMs = LengthMs(*info, size.value);
        }
        PlatHostFile::Close(file.value);
    }
    std::lock_guard lock(m_lock);
    m_tracks = std::move(tracks);
    return true;
}

void PlatCdDrive::Close()
{
    // Stop takes m_lock itself and the mutex is not recursive, so it must run before the lock
    // here.
    Stop();
    std::lock_guard lock(m_lock);
    m_tracks.clear();
}

int32_t PlatCdDrive::Tracks() const
{
    std::lock_guard lock(m_lock);
    return static_cast<int32_t>(m_tracks.size());
}

bool PlatCdDrive::TrackInfo(int32_t track, int32_t& startMs, int32_t& endMs) const
{
    std::lock_guard lock(m_lock);
    if (track < 1 || track > static_cast<int32_t>(m_tracks.size()))
        return false;
    // At most 99 tracks of under 2^33 ms each (32-bit data lengths at 1000 Hz
    // or more) sum in 64 bits; the result is held at what 32 bits hold.
    int64_t start = 0;
    // Sums the tracks before this one: with lengths of 1000, 0 and 2500 ms, track 3 runs from 1000
    // to 3500.
    for (int32_t n = 1; n < track; ++n)
        start += m_tracks[static_cast<size_t>(n - 1)].lengthMs;
    const int64_t end = start + m_tracks[static_cast<size_t>(track - 1)].lengthMs;
    startMs = static_cast<int32_t>(std::min<int64_t>(start, INT32_MAX));
    endMs = static_cast<int32_t>(std::min<int64_t>(end, INT32_MAX));
    return true;
}

bool PlatCdDrive::Play(int32_t track, bool notify)
{
    // What played is stopped before the new track is checked, so a failed Play leaves silence. It
    // also leaves m_file at -1, which the early returns below rely on.
    Stop();
    {
        std::lock_guard lock(m_lock);
        if (track < 1 || track > static_cast<int32_t>(m_tracks.size()) ||
            !m_tracks[static_cast<size_t>(track - 1)].playable)
            return false;
        std::string name = TrackName(track);
        PlatResult<int> file = PlatHostFile::Open(name.c_str(), PlatHostFile::kRead);
        if (!file.Ok())
            return false;
        // The header may have changed since the drive opened: it is read again.
        std::optional<PlatWavInfo> now = ReadHead(file.value);
        PlatStreamFormat format = now ? PlatStreamFormat::Of(*now) : PlatStreamFormat{};
        // ReadHead has moved the file position, so it is set to the first data byte before
        // streaming starts.
        if (!now || !PlatHostFile::Seek(file.value, now->dataOffset, PlatHostFile::kBegin).Ok() ||
            !m_mixer.InitStream(m_voice, format)) {
            PlatHostFile::Close(file.value);
            return false;
        }
        m_file = file.value;
        m_left = now->dataLength;
        m_bufferSize = PlatMixer::MinimumBufferSize(format);
        m_buffer.resize(static_cast<size_t>(m_bufferSize));
        m_notify = notify;
        m_mixer.SetVolume(m_voice, m_volume);
    }
    // Loads up to two buffers, so that one can play while the next is filled. Refill locks m_lock
    // itself and so runs outside the block above.
    Refill();
    Refill();
    return Status() == kStatusPlaying;
}

void PlatCdDrive::Refill()
{
    std::lock_guard lock(m_lock);
    // An end-of-buffer event that arrives after Stop finds no file and loads nothing.
    if (m_file < 0)
        return;
    int32_t index = m_mixer.BufferReady(m_voice);
    if (index < 0)
        return;
    // With 10000 bytes left and a buffer of 4096, successive calls load 4096, 4096, 1808 and then
    // 0 bytes.
    uint32_t want = std::min(m_left, static_cast<uint32_t>(m_bufferSize));
    uint32_t got = 0;
    while (got < want) {
        PlatResult<int64_t> read = PlatHostFile::Read(m_file, m_buffer.data() + got, want - got);
        // A read error or a file shorter than its header ends the track.
        if (!read.Ok() || read.value <= 0) {
            m_left = 0;
            break;
        }
        got += static_cast<uint32_t>(read.value);
    }
    // After a read error m_left is already 0 while got may not be; the test keeps the unsigned
    // subtraction from wrapping.
    m_left = m_left > got ? m_left - got : 0;
    // Nothing left to read loads an empty buffer, which ends the track.
    m_mixer.LoadBuffer(m_voice, index, m_buffer.data(), got);
}

void PlatCdDrive::OnEnd(uint32_t sound)
{
    bool post = false;
    {
        std::lock_guard lock(m_lock);
        // A track played since (Play starts it under this lock) keeps its
        // file and its own end, which is still to come.
        if (!m_mixer.IsCurrentSound(m_voice, sound))
            return;
        CloseFile();
        post = m_notify;
        m_notify = false;
    }
    // The notifier runs after the lock is released, so it may call back into the drive without a
    // deadlock. m_notify was cleared under the lock, so one play posts at most once.
    if (post && m_notifier)
        m_notifier(kMciNotify, kMciNotifySuccessful);
}

void PlatCdDrive::CloseFile()
{
    if (m_file >= 0)
        PlatHostFile::Close(m_file);
    m_file = -1;
}

void PlatCdDrive::Stop()
{
    {
        std::lock_guard lock(m_lock);
        // The notification is dropped and the file closed before the voice ends, so an end event
        // that follows finds nothing to post.
        m_notify = false;
        CloseFile();
    }
    m_mixer.End(m_voice);
}

void PlatCdDrive::Pause()
{
    m_mixer.Pause(m_voice);
}

void PlatCdDrive::Resume()
{
    m_mixer.Resume(m_voice);
}

int32_t PlatCdDrive::Status() const
{
    switch (m_mixer.Status(m_voice)) {
    case PlatMixerVoice::kStatusPlaying:
        return kStatusPlaying;
    case PlatMixerVoice::kStatusStopped:
        return kStatusPaused;
    default:
        return 0;
    }
}

void PlatCdDrive::SetVolume(int32_t volume)
{
    std::lock_guard lock(m_lock);
    // The level is kept as well as applied, because Play sets it again on the voice for each
    // track.
    m_volume = std::clamp(volume, 0, 127);
    m_mixer.SetVolume(m_voice, m_volume);
}

int32_t PlatCdDrive::Volume() const
{
    std::lock_guard lock(m_lock);
    return m_volume;
}
