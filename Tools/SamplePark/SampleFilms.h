#pragma once

#include <string>
#include <vector>

#include "Gfx/NGfxRect.h"
#include "SamplePark/SampleMovie.h"

// The park's films in its video folder: every film the game plays, each two
// seconds in a flat colour of its own, with a moving square and a tone, and
// each the size of the rectangle the game plays it into, since the movie
// player fits a film into its rectangle without ever enlarging it. Kept
// apart from the rest of the park, so that only the programs and tests that
// want films load FFmpeg.
class SampleFilms {
public:
    static constexpr const char* kFolder = "Video";
    static constexpr int32_t kFrames = 2 * SampleMovie::kFramesPerSecond;
    // The films the program queues at start-up, first in the list.
    static constexpr size_t kStartUpFilms = 4;

    struct Film {
        std::string name;
        SampleMovie::Rgb colour;
        // Where on the 640 x 480 screen the game plays it.
        NGfxRect frame;

        int32_t Width() const noexcept { return int32_t(frame.Width()); }
        int32_t Height() const noexcept { return int32_t(frame.Height()); }
    };
    static const std::vector<Film>& List();

    // Writes every film into the video folder of the park at folder (which
    // must exist); false, with a log line, at the first that cannot be written.
    [[nodiscard]] static bool Write(const std::string& folder);
    // Reads every film back through the movie decoder: the problems found, one
    // line each (a film that does not open, is not the size of its frame or
    // shows another number of frames).
    static std::vector<std::string> Validate(const std::string& folder);
};
