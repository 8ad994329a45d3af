#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Plat/PlatAudioConverter.h"
#include "Plat/PlatSoundImage.h"
#include "Plat/PlatStreamFormat.h"

// What the mixer tells a voice's owner, on the service thread.
enum class PlatMixerEvent { endOfSample, endOfBuffer };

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
    std::function<void(PlatMixerEvent, uint32_t)> handler;

    std::mutex loadLock;
    PlatAudioConverter converter;
    std::vector<int16_t> decoded;
};
