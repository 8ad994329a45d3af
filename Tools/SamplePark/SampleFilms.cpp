#include "SamplePark/SampleFilms.h"

#include <array>

#include "Plat/PlatFFmpegMovie.h"

namespace {

constexpr std::array<const char*, 9> kAreas = {"funhouse",      "midway",       "logflume",
                                               "ferriswheel",   "bumpercars",   "pirateship",
                                               "rollercoaster", "merrygoround", "miniworld"};
constexpr std::array<const char*, 6> kSuspects = {"securityguard", "magician", "farmer",
                                                  "groundskeeper", "clown",    "banker"};
// The first tone; each film's is a step higher, so they sound apart.
constexpr int32_t kFirstToneHz = 220;
constexpr int32_t kToneStepHz = 20;

// Colours far enough apart to tell the films by eye; mixed from the index.
SampleMovie::Rgb ColourFor(size_t index)
{
    constexpr std::array<uint8_t, 4> levels = {40, 110, 180, 240};
    return {levels[index % 4], levels[(index / 4) % 4], levels[(index * 3 + 1) % 4]};
}

std::vector<SampleFilms::Film> MakeList()
{
    std::vector<std::string> names = {"logo_QH.avi",      "logo_LK.avi",        "logo_OXR.avi",
                                      "rufkin_intro.avi", "rufkin_opening.avi", "rufkin_closing.avi"};
    for (const char* area : kAreas) {
        names.push_back(std::string("rufkin_trap") + area + "_success.avi");
        names.push_back(std::string("rufkin_trap") + area + "_bungled.avi");
    }
    for (const char* suspect : kSuspects)
        names.push_back(std::string("rufkin_unveiling_") + suspect + ".avi");
    std::vector<SampleFilms::Film> films;
    for (size_t i = 0; i < names.size(); ++i)
        films.push_back({names[i], ColourFor(i)});
    return films;
}

std::string PathOf(const std::string& folder, const std::string& name)
{
    return folder + "/" + SampleFilms::kFolder + "/" + name;
}

// The frames a film shows when its clock steps a frame at a time.
int32_t CountFrames(PlatFFmpegMovie& movie)
{
    movie.Run(0);
    int32_t frames = 0;
    for (uint64_t step = 0; step < 10 * SampleFilms::kFrames; ++step) {
        // The first millisecond at or after frame step's time.
        const uint64_t now = (step * 1000 + SampleMovie::kFramesPerSecond - 1) / SampleMovie::kFramesPerSecond;
        const PlatMovieDecoder::Frame frame = movie.NextFrame(now);
        if (frame == PlatMovieDecoder::Frame::End)
            break;
        if (frame == PlatMovieDecoder::Frame::New)
            ++frames;
    }
    return frames;
}

}  // namespace

const std::vector<SampleFilms::Film>& SampleFilms::List()
{
    static const std::vector<Film> films = MakeList();
    return films;
}

bool SampleFilms::Write(const std::string& folder)
{
    int32_t tone = kFirstToneHz;
    for (const Film& film : List()) {
        SampleMovie::Description description;
        description.width = kWidth;
        description.height = kHeight;
        description.scenes = {{film.colour, kFrames}};
        description.square = true;
        description.toneHz = tone;
        tone += kToneStepHz;
        if (!SampleMovie::Write(PathOf(folder, film.name), description))
            return false;
    }
    return true;
}

std::vector<std::string> SampleFilms::Validate(const std::string& folder)
{
    std::vector<std::string> problems;
    PlatFFmpegMovie movie(PlatFFmpegMovie::Sound::Silent);
    for (const Film& film : List()) {
        const std::string prefix = std::string(kFolder) + "/" + film.name + ": ";
        if (movie.Open(PathOf(folder, film.name)) != 0) {
            problems.push_back(prefix + "does not open");
            continue;
        }
        if (movie.Width() != kWidth || movie.Height() != kHeight)
            problems.push_back(prefix + "is " + std::to_string(movie.Width()) + " x " + std::to_string(movie.Height()));
        if (const int32_t frames = CountFrames(movie); frames != kFrames)
            problems.push_back(prefix + "shows " + std::to_string(frames) + " frames");
    }
    return problems;
}
