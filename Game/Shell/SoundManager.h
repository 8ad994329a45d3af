#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Shell/WaveTable.h"
#include "Sys/NSysArray.h"
#include "Sys/NSysCriticalSection.h"
#include "Sys/NSysList.h"
#include "Sys/NSysString.h"

class NSndChannel;
class NSndInterface;
class NSndSample;
class PlatMainWindow;

// The game's one door to the sound interface: the numbered waves of the
// wave table played as preloaded samples, as streams, or once at a place
// ("transient" sounds, quieter with distance from a listener), and the CD
// music. Volumes are 0-127.
//
// Sounds end on the mixer's service thread, which calls OnSampleDone without
// the mixer's lock; the manager's one lock guards the recorded channels and
// both transient lists. Each start and its record happen under that lock, so
// the end of a sound that stops at once always finds its record.
class SoundManager {
public:
    static constexpr int32_t kSampleSlots = 550;
    static constexpr int32_t kNoTrack = 12;
    static constexpr int32_t kFullVolume = 127;
    // Beyond this distance from the listener a transient is not heard.
    static constexpr int32_t kHearingRange = 500;

    // The one manager over the interface, made unless it exists.
    static void Create(NSndInterface* sound);
    // Deletes it with its preloaded samples; the transients' samples are
    // released only by StopAll.
    static void Destroy();
    // Null before Create.
    static SoundManager* Get() noexcept;
    // The window told when a CD track ends by itself; null for none.
    static void SetNotifyWindow(PlatMainWindow* window) noexcept;

    explicit SoundManager(NSndInterface* sound);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Loads waves 0-2.
    void PreloadSamples();
    // Loop true repeats forever. The channel recorded for the wave: this one
    // when it started, else the one before (null when none).
    NSndChannel* PlaySample(int32_t wave, bool loop);
    // Null for a wave outside 3-405 (logged), without an open interface or an
    // idle channel, or when the file does not play.
    NSndChannel* PlayStream(int32_t wave, bool loop);
    // False when no stream of that wave was recorded.
    bool StopStream(int32_t wave);
    // Plays the wave once at (x, y): at full volume, or attenuated by the
    // distance from the listener when asked and a listener is set. Null for a
    // wave outside 3-405 (logged), no open interface or idle channel, a wave
    // out of hearing, or one that does not load.
    NSndChannel* PlayTransient(int32_t wave, bool attenuate, int32_t x, int32_t y);
    // Plays a sample once on the given channel (an animation frame's sound).
    // Whatever that channel played before is settled, as for every other
    // start here. False without an open interface or that channel.
    bool PlayOnChannel(int32_t channel, NSndSample* sample, int32_t volume);
    // The first active transient of the wave decides.
    bool IsTransientPlaying(int32_t wave);
    // True when that transient was still playing and is now stopped.
    bool StopTransient(int32_t wave);
    // The listener's coordinates; they must outlive the manager or be reset.
    void SetListener(const int32_t* x, const int32_t* y) noexcept;
    // The volume heard at the listener of a sound of `volume` at (x, y): 0
    // beyond kHearingRange, falling linearly from full at distance 1.
    int32_t AttenuatedVolume(int32_t volume, int32_t x, int32_t y) const noexcept;
    // Stops every channel, releases the transients' samples (active first to
    // last, then finished in the order they ended) and forgets every record.
    void StopAll();

    // Plays a CD track, repeated through ReplayCdTrack, only when the
    // registry value "Resource" begins with '\' (a resource folder under the
    // working folder, not the data disc); false otherwise.
    bool PlayCdTrack(int32_t track);
    void StopCdMusic();
    // Starts the remembered track again; the application calls it when a
    // track has ended by itself.
    void ReplayCdTrack();
    int32_t GetCdTrack() const noexcept { return m_cdTrack; }

    // Releases and reacquires the sound device around a movie's own sound.
    void PauseDevice();
    void ResumeDevice();

    // The end of a sound the manager started; any thread.
    void OnSampleDone(NSndChannel* channel);

    NSndInterface* GetInterface() const noexcept { return m_sound; }

    // The waves of the active transients in start order and of the finished
    // ones in the order they ended.
    std::vector<int32_t> ActiveTransients() const;
    std::vector<int32_t> FinishedTransients() const;
    // The recorded stream channel of a wave; null for none.
    NSndChannel* GetStreamChannel(int32_t wave) const;

private:
    // The lock, shared with the end callbacks the channels keep: an end that
    // arrives after the manager is gone finds no owner and does nothing.
    struct Link {
        NSysCriticalSection lock;
        SoundManager* owner = nullptr;
    };
    struct Transient {
        NSndSample* sample = nullptr;
        NSndChannel* channel = nullptr;
        int32_t wave = 0;
    };

    bool IsOpen() const noexcept;
    // Gives the channel the manager's end callback (once per channel) and the
    // loop count and volume of the next start, and settles the records of
    // the sound that ended on it: an idle channel's end that is not served
    // yet is dropped when the next sound starts. Under the lock.
    void Prepare(NSndChannel* channel, bool loop, int32_t volume);
    void Retire(NSndChannel* channel);
    NSysString WavePath(int32_t wave) const;
    // The index of the first active transient of the wave, or -1. Under the
    // lock.
    int32_t FindActive(int32_t wave) const noexcept;

    NSndInterface* m_sound = nullptr;
    std::array<NSndSample*, kSampleSlots> m_samples{};
    std::array<NSndChannel*, kSampleSlots> m_sampleChannels{};
    std::array<NSndChannel*, WaveTable::kLastPlayable - WaveTable::kFirstPlayable + 1> m_streamChannels{};
    NSysArray<Transient> m_active;
    NSysList<Transient> m_finished;
    std::shared_ptr<Link> m_link;
    NSysCriticalSection& m_lock;
    const int32_t* m_listenerX = nullptr;
    const int32_t* m_listenerY = nullptr;
    int32_t m_cdTrack = kNoTrack;
    NSysString m_soundFolder;
    // Channels that already carry the end callback: setting it again could
    // race with an end being delivered on the mixer's thread.
    std::vector<NSndChannel*> m_hooked;
};
