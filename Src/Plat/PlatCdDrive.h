#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class PlatMixer;

// A CD drive made of WAV files: track n is "TrackNN.wav" (two digits) in its
// folder, and the tracks lie one after another in a continuous time line. A
// missing lower number is a track that does not play, as a data track. Tracks
// stream through one mixer voice, read on the mixer's service thread. Always
// opens; without the folder it has no tracks.
class PlatCdDrive {
public:
    static constexpr int32_t kMaxTracks = 99;
    static constexpr int32_t kStatusPlaying = 1;
    static constexpr int32_t kStatusPaused = 2;
    // The window message of a notified play's natural end, and its wParam.
    static constexpr uint32_t kMciNotify = 0x3B9;
    static constexpr uintptr_t kMciNotifySuccessful = 1;

    // Posts a window message; called on the service thread.
    using Notifier = std::function<void(uint32_t message, uintptr_t wParam)>;

    PlatCdDrive(PlatMixer& mixer, int32_t voice, Notifier notifier);
    PlatCdDrive(const PlatCdDrive&) = delete;
    PlatCdDrive& operator=(const PlatCdDrive&) = delete;
    ~PlatCdDrive();

    // Windows form, ending in '\'; ".\Music\" unless set.
    void SetFolder(std::string folder) { m_folder = std::move(folder); }
    // Finds the tracks; true.
    bool Open();
    void Close();

    int32_t Tracks() const;
    // Start and end in ms, each at most INT32_MAX; false for a number
    // outside 1..Tracks().
    bool TrackInfo(int32_t track, int32_t& startMs, int32_t& endMs) const;
    // Plays the whole track, replacing what played. With notify, its natural
    // end posts kMciNotify once. False when the track does not play or its
    // file is no WAV file that the mixer plays.
    bool Play(int32_t track, bool notify);
    // None of these post.
    void Stop();
    void Pause();
    void Resume();
    // kStatusPlaying, kStatusPaused, else 0.
    int32_t Status() const;
    // Clamped to 0-127.
    void SetVolume(int32_t volume);
    int32_t Volume() const;

private:
    struct Track {
        bool playable = false;
        int64_t lengthMs = 0;
    };

    std::string TrackName(int32_t track) const;
    void Refill();
    // The end of the track that the mixer knows as `sound`.
    void OnEnd(uint32_t sound);
    void CloseFile();

    PlatMixer& m_mixer;
    const int32_t m_voice;
    Notifier m_notifier;
    std::string m_folder = ".\\Music\\";
    // Guards all below; taken before the mixer lock.
    mutable std::mutex m_lock;
    std::vector<Track> m_tracks;
    int32_t m_volume = 127;
    int m_file = -1;
    uint32_t m_left = 0;
    int32_t m_bufferSize = 0;
    std::vector<uint8_t> m_buffer;
    bool m_notify = false;
};
