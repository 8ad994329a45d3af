#pragma once

#include <cstdint>

class PlatMixer;

// The game mixer's voice that films play their sound on while the mixer's
// owner lends it: a film then shares the game's audio device rather than
// open a second one, which a host with a single device refuses while the
// game holds it. The film opened last holds the voice; the calls of one
// opened before, or after the lending is withdrawn (before its mixer goes),
// do nothing.
// Lending and a film's calls are serialised; a film's calls run on its own
// (main) thread and take the mixer's lock only inside the mixer.
class PlatMovieVoice {
public:
    // The owner's side: from now on films open on this voice, until the
    // mixer's owner withdraws it (a withdrawal of another mixer changes
    // nothing).
    static void Lend(PlatMixer& mixer, int32_t voice);
    static void Withdraw(const PlatMixer& mixer);

    PlatMovieVoice() = default;
    ~PlatMovieVoice();
    PlatMovieVoice(const PlatMovieVoice&) = delete;
    PlatMovieVoice& operator=(const PlatMovieVoice&) = delete;

    // A stream of 16-bit stereo frames at rate on the voice lent now, paused;
    // false when none is lent or the mixer refuses the format.
    [[nodiscard]] bool Open(int32_t rate);
    void Close();
    bool IsOpen() const noexcept { return m_lease != 0; }

    void Pause(bool paused);
    // True when a buffer is free to load.
    bool CanQueue() const;
    // Loads the frames into the free buffer; nothing when none is.
    void Queue(const int16_t* samples, uint32_t frames);
    uint32_t QueuedFrames() const;
    // Forgets what is loaded; the stream goes on, paused or not as it was.
    void Clear();

private:
    uint64_t m_lease = 0;
    int32_t m_rate = 0;
    bool m_paused = true;
};
