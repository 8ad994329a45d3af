#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The park's sounds: every wave of the game's wave table in the Sound folder
// under its name, a short 11025 Hz mono PCM placeholder. The interface
// sounds (0-2) are clicks; each character and suspect speaks its lines in a
// pitch of its own. Kept apart from the rest of the park, like the films, so
// that only the programs and tests that play them pay for writing them.
class SampleWaves {
public:
    static constexpr const char* kFolder = "Sound";
    static constexpr int32_t kRate = 11025;
    static constexpr int32_t kLongestMs = 800;

    // The placeholder sound of a wave, as 16-bit mono samples.
    static std::vector<int16_t> Sound(int32_t wave);
    // Writes every wave into the Sound folder of the park at folder (which
    // must exist); false, with a log line, at the first that cannot be written.
    [[nodiscard]] static bool Write(const std::string& folder);
    // Opens every wave of the table and decodes it as the mixer does: the
    // problems found, one line each.
    static std::vector<std::string> Validate(const std::string& folder);
};
