#include "SamplePark/SampleFilms.h"

#include <array>

#include "Plat/PlatFFmpegMovie.h"
#include "UI/AVIBack.h"
#include "UI/NewGameStart.h"
#include "UI/TrapSusDlg.h"

namespace {

// The first tone; each film's is a step higher, so they sound apart.
constexpr int32_t kFirstToneHz = 220;
constexpr int32_t kToneStepHz = 20;

// Colours far enough apart to tell the films by eye; mixed from the index.
SampleMovie::Rgb ColourFor(size_t index)
{
    constexpr std::array<uint8_t, 4> levels = {40, 110, 180, 240};
    return {levels[index % 4], levels[(index / 4) % 4], levels[(index * 3 + 1) % 4]};
}

// The program's start-up queue: the logos in the small frame, then the intro
// in the large one. The program keeps these rectangles in a table of its
// own, which the park's film test compares with these. (The main menu's
// intro button stretches the intro over the whole screen.)
constexpr NGfxRect kLogoFrame{160, 120, 480, 400};
constexpr NGfxRect kIntroFrame{80, 60, 560, 420};

std::vector<SampleFilms::Film> MakeList()
{
    std::vector<SampleFilms::Film> films = {{"logo_QH.avi", {}, kLogoFrame},
                                            {"logo_LK.avi", {}, kLogoFrame},
                                            {"logo_OXR.avi", {}, kLogoFrame},
                                            {"rufkin_intro.avi", {}, kIntroFrame},
                                            {NewGameStart::kOpeningFilm, {}, NewGameStart::kFilmRect},
                                            {AVIBack::kClosingMovie, {}, AVIBack::kFilmRect}};
    // The accusation's films play in the movie dialog's frame.
    for (int32_t area = 0; area < kAreas; ++area) {
        films.push_back({TrapSusDlg::SuccessMovie(area), {}, AVIBack::kFilmRect});
        films.push_back({TrapSusDlg::BungledMovie(area), {}, AVIBack::kFilmRect});
    }
    for (int32_t suspect = 0; suspect < kSuspects; ++suspect)
        films.push_back({TrapSusDlg::UnveilingMovie(suspect), {}, AVIBack::kFilmRect});
    for (size_t i = 0; i < films.size(); ++i)
        films[i].colour = ColourFor(i);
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
        description.width = film.Width();
        description.height = film.Height();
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
        if (movie.Width() != film.Width() || movie.Height() != film.Height())
            problems.push_back(prefix + "is " + std::to_string(movie.Width()) + " x " + std::to_string(movie.Height()) +
                               ", its frame " + std::to_string(film.Width()) + " x " + std::to_string(film.Height()));
        if (const int32_t frames = CountFrames(movie); frames != kFrames)
            problems.push_back(prefix + "shows " + std::to_string(frames) + " frames");
    }
    return problems;
}
