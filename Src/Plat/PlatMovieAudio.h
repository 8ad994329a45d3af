#pragma once

#include <cstdint>

#include "Plat/PlatMovieVoice.h"

// A movie's sound output: 44100 Hz, 16-bit stereo samples queued from the
// main thread. It plays on the game mixer's voice lent to films when there is
// one, so that film and game share one device; else (a tool or a test playing
// a film alone) on an SDL output of its own, queued with no callback. Starts
// paused. Main thread only.
class PlatMovieAudio {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr uint32_t kBytesPerFrame = 4;

    PlatMovieAudio() = default;
    ~PlatMovieAudio();
    PlatMovieAudio(const PlatMovieAudio&) = delete;
    PlatMovieAudio& operator=(const PlatMovieAudio&) = delete;

    // 0, or a negative error code when the host has no output to give.
    [[nodiscard]] int Open();
    void Close();
    bool IsOpen() const noexcept { return m_device != 0 || m_voice.IsOpen(); }

    void Pause(bool paused);
    // Whether Queue takes samples now: the mixer's voice takes them a buffer
    // at a time, while one is free.
    bool CanQueue() const;
    // Adds interleaved sample frames to the end of the queue.
    void Queue(const int16_t* samples, uint32_t frames);
    // Sample frames queued and not yet played.
    uint32_t QueuedFrames() const;
    void Clear();

private:
    uint32_t m_device = 0;
    PlatMovieVoice m_voice;
};
