#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The CD music of the park: Music/Track02.wav to Track10.wav, the tracks
// that the areas and the options menu play, each a short tune of about 8 s
// as 22050 Hz mono IMA ADPCM.
class SampleMusic {
public:
    static constexpr const char* kFolder = "Music";
    static constexpr int32_t kFirstTrack = 2;
    static constexpr int32_t kLastTrack = 10;
    static constexpr int32_t kRate = 22050;

    // The tune of a track, as 16-bit mono samples.
    static std::vector<int16_t> Tune(int32_t track);
    // Writes the tracks into the park's folder (a host path).
    [[nodiscard]] static bool Write(const std::string& folder);
    // Reads each track back through the mixer's header reader and decoder:
    // the problems found.
    static std::vector<std::string> Check(const std::string& folder);
};
