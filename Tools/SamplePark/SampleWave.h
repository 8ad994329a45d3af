#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes WAV files of our own: PCM of 8 or 16 bits, or 4-bit IMA ADPCM, mono
// or stereo, field by field. Tones make the park's placeholder sounds.
class SampleWave {
public:
    // Interleaved 16-bit frames; 8-bit PCM takes their high bytes.
    static std::vector<uint8_t> Pcm(const std::vector<int16_t>& samples, int32_t channels, int32_t rate,
                                    int32_t bits = 16);
    // Blocks of blockAlign bytes (a multiple of 4 x channels); the last is
    // filled up with silence.
    static std::vector<uint8_t> ImaAdpcm(const std::vector<int16_t>& samples, int32_t channels, int32_t rate,
                                         int32_t blockAlign = 512);

    // A sine tone of `ms` at `frequency` Hz, mono.
    static std::vector<int16_t> Tone(int32_t frequency, int32_t ms, int32_t rate, int32_t amplitude = 12000);
    // Notes one after another, each `noteMs` long, with a short fade at each
    // end so that they do not click.
    static std::vector<int16_t> Tune(const std::vector<int32_t>& frequencies, int32_t noteMs, int32_t rate);

    // Writes the bytes to a file (a name as NSysFile takes it).
    static bool Save(const std::string& path, const std::vector<uint8_t>& bytes);
};
