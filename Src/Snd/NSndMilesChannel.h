#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Plat/PlatMixerVoice.h"
#include "Plat/PlatWavInfo.h"
#include "Snd/NSndChannel.h"
#include "Sys/NSysCriticalSection.h"

class NSndMilesInterface;
class PlatMixer;

// A channel on one mixer voice. Streams read their file through two buffers
// that the mixer asks to be refilled; the refill runs under the channel's
// lock, on the caller's thread when priming and on the service thread after.
class NSndMilesChannel : public NSndChannel {
public:
    NSYS_DECLARE_CLASS(NSndMilesChannel, NSndChannel);
    NSndMilesChannel(NSndMilesInterface* owner, PlatMixer& mixer, int32_t voice);
    ~NSndMilesChannel() override;

    bool PlayStream(NSysFile* file, bool closeWhenDone, bool deleteWhenDone) override;
    void PlayMemory(NSndSample* sample) override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    bool IsBusy() override;
    bool IsPaused() override;
    void SetRate(int32_t rate) override;
    void SetVolume(int32_t volume) override;
    void SetPan(int32_t pan) override;
    void SetLoopCount(int32_t count) override;
    void SetLoopBlock(int32_t start, int32_t end) override;
    int32_t GetPosition() override;
    int32_t GetPositionMs() override;
    int32_t GetLengthMs() override;
    int32_t GetGranularity() override;
    void SetPosition(int32_t bytes) override;
    void SetPositionMs(int32_t ms) override;
    void OnBufferEmpty() override;

    NSysFile* GetStreamFile();

private:
    void ApplySettings();
    void Refill();
    // The end of the sound that the mixer knows as `sound`: its stream ends
    // and the end is reported, unless a new sound has started since.
    void OnSoundEnd(uint32_t sound);
    // Takes the stream out under the lock, then closes and deletes it as its
    // flags ask: whichever thread ends it first does so, once. With a sound
    // given, only while the voice still plays it (false otherwise).
    bool EndStream(std::optional<uint32_t> sound = std::nullopt);

    PlatMixer& m_mixer;
    const int32_t m_voice;
    NSysCriticalSection m_lock;
    // Guarded by m_lock.
    NSysFile* m_streamFile = nullptr;
    bool m_closeStream = false;
    bool m_deleteStream = false;
    PlatWavInfo m_info;
    int32_t m_dataStart = -1;
    uint32_t m_streamed = 0;
    std::vector<uint8_t> m_buffer;
};
