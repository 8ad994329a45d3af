#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct _SDL_AudioStream;

// Converts a stream of source samples to 16-bit frames of the mixer's rate
// and channel count, carrying its state from one Put to the next so that
// pieces convert seamlessly (an SDL_AudioStream).
class PlatAudioConverter {
public:
    PlatAudioConverter() = default;
    PlatAudioConverter(const PlatAudioConverter&) = delete;
    PlatAudioConverter& operator=(const PlatAudioConverter&) = delete;
    ~PlatAudioConverter();

    // Source: 8-bit unsigned or 16-bit signed, 1-2 channels. False when SDL
    // refuses the formats.
    bool Reset(int32_t sourceBits, int32_t sourceChannels, int32_t sourceRate, int32_t rate, int32_t channels);
    // Adds source bytes and appends what is ready to out (16-bit samples).
    bool Put(const void* data, size_t bytes, std::vector<int16_t>& out);
    // Ends the source: appends what is left.
    void Flush(std::vector<int16_t>& out);

private:
    void Drain(std::vector<int16_t>& out);

    _SDL_AudioStream* m_stream = nullptr;
};
