#pragma once

#include <cstdint>

// The sample format of an audio output: 16-bit signed or 8-bit unsigned,
// mono or stereo, interleaved.
struct PlatAudioFormat {
    int32_t rate = 44100;
    int32_t bits = 16;
    int32_t channels = 2;

    int32_t BytesPerFrame() const noexcept { return bits / 8 * channels; }
    bool operator==(const PlatAudioFormat&) const = default;
};
