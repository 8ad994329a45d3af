#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Plat/PlatAudioConverter.h"
#include "Plat/PlatSoundImage.h"

// What the mixer tells a voice's owner, on the service thread.
enum class PlatMixerEvent { endOfSample, endOfBuffer };

// The stream sample type: bit 1 stereo; the rest 5 IMA ADPCM, 1 16-bit, 0 8-bit.
struct PlatStreamFormat {
    static constexpr int32_t kStereo = 2;
    static constexpr int32_t kAdpcm = 5;
    static constexpr int32_t k16Bit = 1;

    int32_t type = k16Bit;
    int32_t rate = 22050;
    // Bytes of one ADPCM block; unused for PCM.
    int32_t adpcmBlockSize = 0;
    // Bytes of source data in the whole stream.
    uint32_t length = 0;

    int32_t Channels() const noexcept { return type & kStereo ? 2 : 1; }
    bool IsAdpcm() const noexcept { return (type & ~kStereo) == kAdpcm; }
    int32_t Bits() const noexcept { return IsAdpcm() ? 4 : (type & k16Bit ? 16 : 8); }
    // Bytes of one decoded frame.
    int32_t PcmFrameBytes() const noexcept { return (IsAdpcm() || Bits() == 16 ? 2 : 1) * Channels(); }
};

// One voice of the mixer. Fields guarded by the mixer lock but the loader's,
// which the loading thread alone uses under loadLock.
struct PlatMixerVoice {
    static constexpr int32_t kStatusDone = 2;
    static constexpr int32_t kStatusPlaying = 4;
    static constexpr int32_t kStatusStopped = 8;

    // What restarts with every sound.
    struct Sound {
        int32_t status = kStatusDone;
        std::shared_ptr<const PlatSoundImage> image;
        bool streaming = false;
        PlatStreamFormat stream;
        // Two buffers of converted frames, played in turn.
        std::array<std::vector<int16_t>, 2> buffers;
        std::array<bool, 2> loaded{};
        int32_t playBuffer = 0;
        int32_t loadBuffer = 0;
        bool lastLoaded = false;
        // Playing point in frames of the current data, 16.16.
        uint64_t cursor = 0;
        // Frames played of a stream since its start.
        int64_t streamed = 0;
        int32_t loopsLeft = 1;
        int64_t loopStart = 0;
        int64_t loopEnd = -1;
    };

    Sound sound;
    uint32_t generation = 0;
    int32_t naturalRate = 0;
    int32_t rate = 0;
    int32_t volume = 127;
    int32_t pan = 64;
    std::function<void(PlatMixerEvent)> handler;

    std::mutex loadLock;
    PlatAudioConverter converter;
    std::vector<int16_t> decoded;
};
