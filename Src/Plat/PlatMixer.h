#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "Plat/PlatAudioFormat.h"
#include "Plat/PlatAudioOutput.h"
#include "Plat/PlatMixerVoice.h"

// Mixes voices into an audio output: sounds from memory images or from
// streams loaded buffer by buffer, each with its rate, volume, pan and loops.
// Sums add in 32 bits and saturate to the output format.
//
// The output's thread (Fill) takes only the mixer lock and records what ended;
// the service thread, or Service() called by the owner of an output that is
// pulled, hands each record to its voice's handler with no lock held. Every
// new sound on a voice moves its generation on, and a record carries the
// generation of the sound that made it: records of a replaced sound are
// dropped. A new sound may still start between that check and the handler's
// call, so a handler that acts on an end asks IsCurrentSound under the lock
// with which its owner starts sounds.
// Positions count bytes of decoded source frames; loop blocks too.
class PlatMixer : public PlatAudioSource {
public:
    explicit PlatMixer(const PlatAudioFormat& format, int32_t voices);
    PlatMixer(const PlatMixer&) = delete;
    PlatMixer& operator=(const PlatMixer&) = delete;
    ~PlatMixer();

    const PlatAudioFormat& Format() const noexcept { return m_format; }
    int32_t Voices() const noexcept { return static_cast<int32_t>(m_voices.size()); }

    // Serves records on a thread of the mixer's own until StopService; the
    // records pending then are dropped.
    void StartService();
    void StopService();
    // Serves the records pending now on the calling thread.
    void Service();

    // Called on the service thread with the generation of the sound that
    // made the event.
    using Handler = std::function<void(PlatMixerEvent event, uint32_t sound)>;

    // Set before the voice plays.
    void SetHandler(int32_t voice, Handler handler);
    // Whether no sound has started on the voice since `sound`.
    bool IsCurrentSound(int32_t voice, uint32_t sound) const;
    // Voices below `scaled` follow the master volume (0-127).
    void SetMasterVolume(int32_t volume, int32_t scaled);
    int32_t MasterVolume() const;
    // Voices below `count` hold where they are and sound nothing while the
    // output goes on playing the others (0 holds none).
    void SetHeldVoices(int32_t count);

    // A new sound on the voice, silently replacing the one it had: a memory
    // image that Start plays, or a stream that plays as buffers load.
    void InitMemory(int32_t voice, std::shared_ptr<const PlatSoundImage> image);
    bool InitStream(int32_t voice, const PlatStreamFormat& format);
    void Start(int32_t voice);
    // Ends the sound, reporting its end; nothing when it had ended.
    void End(int32_t voice);
    void Pause(int32_t voice);
    void Resume(int32_t voice);
    int32_t Status(int32_t voice) const;

    // Rate in Hz of the source (0 for the natural rate); volume and pan 0-127.
    void SetRate(int32_t voice, int32_t rate);
    int32_t Rate(int32_t voice) const;
    void SetVolume(int32_t voice, int32_t volume);
    void SetPan(int32_t voice, int32_t pan);
    // 1 once, 0 endless, n times. Memory images only.
    void SetLoopCount(int32_t voice, int32_t count);
    // Repeats play from start to end (source bytes, end -1 the data's end).
    void SetLoopBlock(int32_t voice, int32_t start, int32_t end);

    int32_t Position(int32_t voice) const;
    void SetPosition(int32_t voice, int32_t bytes);
    int32_t PositionMs(int32_t voice) const;
    void SetPositionMs(int32_t voice, int32_t ms);
    int32_t LengthMs(int32_t voice) const;
    int32_t Granularity(int32_t voice) const;

    // About 100 ms of source, in whole ADPCM blocks.
    static int32_t MinimumBufferSize(const PlatStreamFormat& format);
    // A free buffer's index, or -1.
    int32_t BufferReady(int32_t voice) const;
    // Source frames of a stream loaded and not yet played.
    int32_t QueuedFrames(int32_t voice) const;
    // Decodes and converts count source bytes into buffer `index` on the
    // calling thread; count 0 ends the stream after what has been loaded.
    void LoadBuffer(int32_t voice, int32_t index, const uint8_t* data, uint32_t count);

    void Fill(uint8_t* out, size_t bytes) override;

private:
    struct Record {
        int32_t voice;
        uint32_t generation;
        PlatMixerEvent event;
    };

    void MixVoice(PlatMixerVoice& voice, int32_t index, int32_t* sum, int32_t frames);
    void Finish(int32_t index);
    void Deliver(std::unique_lock<std::mutex>& lock);
    void ServiceLoop();
    int64_t PlayedSourceFrames(const PlatMixerVoice& voice) const;
    int64_t SourceFramesToData(const PlatMixerVoice& voice, int64_t frames) const;
    int32_t SourceRate(const PlatMixerVoice& voice) const;

    const PlatAudioFormat m_format;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<std::unique_ptr<PlatMixerVoice>> m_voices;
    std::vector<Record> m_records;
    std::vector<int32_t> m_sum;
    int32_t m_master = 127;
    int32_t m_scaledVoices = 0;
    int32_t m_heldVoices = 0;
    std::thread m_service;
    bool m_quit = false;
};
