#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Plat/PlatAudioFormat.h"

// What an audio output pulls its samples from. Fill runs on the output's
// thread (or the caller's, for an output that is pulled).
class PlatAudioSource {
public:
    virtual void Fill(uint8_t* out, size_t bytes) = 0;

protected:
    ~PlatAudioSource() = default;
};

// One opened audio device, playing what its source gives.
class PlatAudioOutput {
public:
    virtual ~PlatAudioOutput() = default;

    // Opens with exactly this format and starts pulling from source. The
    // preference chooses between kinds of device where an output has more
    // than one (0 first choice, 1 the fallback). False when it cannot.
    virtual bool Open(const PlatAudioFormat& format, int32_t preference, PlatAudioSource* source) = 0;
    virtual void Close() = 0;
    // The driver's name; empty when closed.
    virtual std::string Name() const = 0;
    // Both are idempotent.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // True when the device pulls on a thread of its own, so that what the
    // source reports must be served by a thread too.
    virtual bool PullsByItself() const = 0;
};
