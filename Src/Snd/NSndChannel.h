#pragma once

#include <cstdint>
#include <functional>

#include "Sys/NSysObject.h"

class NSndInterface;
class NSndSample;
class NSysFile;

// Plays one sample at a time, from memory or streamed from a file, with its
// rate, volume, pan and loops. Its callbacks run on the sound library's
// service thread with no lock held by the library; they must take their
// owner's lock before touching shared state.
class NSndChannel : public NSysObject {
public:
    NSYS_DECLARE_CLASS(NSndChannel, NSysObject);
    using Callback = std::function<void(NSndChannel*)>;

    // The file is closed and deleted when the sound ends, as the flags ask.
    virtual bool PlayStream(NSysFile* file, bool closeWhenDone, bool deleteWhenDone) = 0;
    virtual void PlayMemory(NSndSample* sample) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual bool IsBusy() = 0;
    virtual bool IsPaused() = 0;
    virtual int32_t GetRate() { return m_rate; }
    virtual int32_t GetVolume() { return m_volume; }
    virtual int32_t GetPan() { return m_pan; }
    virtual int32_t GetLoopCount() { return m_loopCount; }
    // Rate in Hz; volume and pan 0-127 (64 centre); loop count 0 endless, -1
    // once, n times; the loop block in source bytes, end -1 the data's end.
    virtual void SetRate(int32_t rate) = 0;
    virtual void SetVolume(int32_t volume) = 0;
    virtual void SetPan(int32_t pan) = 0;
    virtual void SetLoopCount(int32_t count) = 0;
    virtual void SetLoopBlock(int32_t start, int32_t end) = 0;
    virtual int32_t GetPosition() = 0;
    virtual int32_t GetPositionMs() = 0;
    virtual int32_t GetLengthMs() = 0;
    virtual int32_t GetGranularity() = 0;
    virtual void SetPosition(int32_t bytes) = 0;
    virtual void SetPositionMs(int32_t ms) = 0;
    virtual void OnBufferEmpty();
    virtual void OnEnd();

    void SetBufferCallback(Callback callback) { m_bufferCallback = std::move(callback); }
    void SetEndCallback(Callback callback) { m_endCallback = std::move(callback); }
    // Streams the named file, closed and deleted at its end. False when the
    // interface is closed or the file does not open or play.
    [[nodiscard]] bool PlayFile(const char* name);

    NSndInterface* GetInterface() const noexcept { return m_interface; }

protected:
    NSndInterface* m_interface = nullptr;
    NSndSample* m_memorySample = nullptr;
    int32_t m_rate = 0;
    int32_t m_volume = 127;
    int32_t m_pan = 64;
    int32_t m_loopCount = -1;
    int32_t m_loopStart = 0;
    int32_t m_loopEnd = -1;

private:
    Callback m_bufferCallback;
    Callback m_endCallback;
};
