#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Gfx/NGfxMovie.h"
#include "SamplePark/SampleFilms.h"
#include "Shell/MoviePlayer.h"
#include "Support/FakeClock.h"
#include "Support/FakeMovieFactory.h"
#include "Support/LogCapture.h"
#include "Support/ProgramHarness.h"
#include "Support/TempFolder.h"

namespace {

TEST(SampleFilmsTest, WritesEveryFilmTheSameTwiceAndReadsThemBack)
{
    TempFolder first;
    TempFolder second;
    first.MakeFolder(SampleFilms::kFolder);
    second.MakeFolder(SampleFilms::kFolder);
    LogCapture log;
    ASSERT_TRUE(SampleFilms::Write(first.Path()));
    ASSERT_TRUE(SampleFilms::Write(second.Path()));
    EXPECT_EQ(log.Text(), "");
    const std::vector<std::string> names = first.List(SampleFilms::kFolder);
    EXPECT_EQ(names.size(), 30u);
    EXPECT_EQ(names, second.List(SampleFilms::kFolder));
    for (const std::string& name : names)
        EXPECT_EQ(first.ReadFile("Video/" + name), second.ReadFile("Video/" + name)) << name;
    EXPECT_EQ(SampleFilms::Validate(first.Path()), std::vector<std::string>{});
}

TEST(SampleFilmsTest, ValidationNamesABrokenFilmAndOneSmallerThanItsFrame)
{
    TempFolder folder;
    folder.MakeFolder(SampleFilms::kFolder);
    ASSERT_TRUE(SampleFilms::Write(folder.Path()));
    const std::string intro = folder.ReadFile("Video/rufkin_intro.avi");
    folder.WriteFile("Video/rufkin_intro.avi", intro.substr(0, intro.size() / 2));
    folder.WriteFile("Video/logo_LK.avi", "not a film");
    // The player never enlarges a film: this one would leave the right and
    // the bottom of the opening film's frame empty.
    const SampleFilms::Film& opening = SampleFilms::List()[4];
    ASSERT_EQ(opening.name, "rufkin_opening.avi");
    SampleMovie::Description small;
    small.width = 320;
    small.height = 240;
    small.scenes = {{opening.colour, SampleFilms::kFrames}};
    ASSERT_TRUE(SampleMovie::Write(folder.HostPath("Video/rufkin_opening.avi"), small));
    const std::vector<std::string> problems = SampleFilms::Validate(folder.Path());
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "Video/logo_LK.avi: does not open");
    EXPECT_EQ(problems[1].rfind("Video/rufkin_intro.avi: shows ", 0), 0u) << problems[1];
    EXPECT_EQ(problems[2], "Video/rufkin_opening.avi: is 320 x 240, its frame 480 x 360");
}

using Shown = std::vector<std::pair<std::string, NGfxRect>>;

// The films the program plays at start-up, each with the rectangle it is
// shown in, while every film is the size the factory's script gives.
Shown StartUpFilms(ProgramHarness& program, const FakeMovieFactory& films)
{
    std::optional<FakeClock> clock;
    program.onExitFrame = [&] { clock->Advance(1000); };
    Shown shown;
    program.Run([&](ProgramHarness& harness) {
        clock.emplace(0);
        const MoviePlayer* player = MoviePlayer::GetShared();
        // A pass between two films may play none, so look until all have
        // shown rather than until the first pass without a film.
        for (int32_t pass = 0; pass < 400 && player != nullptr && shown.size() < SampleFilms::kStartUpFilms; ++pass) {
            if (player->IsPlaying()) {
                const std::string name = std::filesystem::path(films.last->OpenedPath()).filename();
                if (shown.empty() || shown.back().first != name)
                    shown.emplace_back(name, player->GetMovie()->GetDestRect());
            }
            clock->Advance(50);
            harness.Step();
        }
    });
    return shown;
}

// The park's sizes for the start-up films are its own; the program queues
// them with rectangles of its own. Fitted into its rectangle at the top-left
// corner, a film far wider than high shows the rectangle's left, top and
// right, one far higher than wide its left, top and bottom.
TEST(SampleFilmsTest, TheStartUpFilmsAreTheSizeOfTheRectanglesTheProgramQueues)
{
    FakeMovieFactory films;
    ProgramHarness program("-windowed");
    for (const SampleFilms::Film& film : SampleFilms::List())
        program.park.Folder().WriteFile(std::string(SampleFilms::kFolder) + "/" + film.name, "");
    films.script.width = PlatMovieDecoder::kMaxSide;
    films.script.height = 1;
    const Shown wide = StartUpFilms(program, films);
    films.script.width = 1;
    films.script.height = PlatMovieDecoder::kMaxSide;
    const Shown high = StartUpFilms(program, films);
    ASSERT_EQ(wide.size(), SampleFilms::kStartUpFilms);
    ASSERT_EQ(high.size(), SampleFilms::kStartUpFilms);
    for (size_t i = 0; i < SampleFilms::kStartUpFilms; ++i) {
        const SampleFilms::Film& film = SampleFilms::List()[i];
        EXPECT_EQ(wide[i].first, film.name);
        EXPECT_EQ(high[i].first, film.name);
        const NGfxRect queued{wide[i].second.left, wide[i].second.top, wide[i].second.right, high[i].second.bottom};
        EXPECT_EQ(queued, film.frame) << film.name;
    }
}

}  // namespace
