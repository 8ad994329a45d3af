#pragma once

#include <string>
#include <vector>

#include "SamplePark/SampleMovie.h"

// The park's films in its video folder: every film the game plays, each two
// seconds at 320 x 240 in a flat colour of its own, with a moving square and
// a tone. Kept apart from the rest of the park, so that only the programs and
// tests that want films load FFmpeg.
class SampleFilms {
public:
    static constexpr const char* kFolder = "Video";
    static constexpr int32_t kWidth = 320;
    static constexpr int32_t kHeight = 240;
    static constexpr int32_t kFrames = 2 * SampleMovie::kFramesPerSecond;

    struct Film {
        std::string name;
        SampleMovie::Rgb colour;
    };
    static const std::vector<Film>& List();

    // Writes every film into the video folder of the park at folder (which
    // must exist); false, with a log line, at the first that cannot be written.
    [[nodiscard]] static bool Write(const std::string& folder);
    // Reads every film back through the movie decoder: the problems found, one
    // line each.
    static std::vector<std::string> Validate(const std::string& folder);
};
