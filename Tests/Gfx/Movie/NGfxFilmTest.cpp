/*
 * Plays real clips, written by the sample writer, through the movie class and judges the result by
 * pixels read back from a memory page. The parameterised fixture writes a red and green clip,
 * paints the page in a background colour and moves a fake clock, so each update happens at a
 * chosen time. Probes inside the destination check the colour, and probes around it check that the
 * background is untouched. A separate test opens one of the park's own films by a drive-letter
 * path.
 */
#include <gtest/gtest.h>

#include <string>

#include "Gfx/NGfxDX6Movie.h"
#include "Gfx/NGfxPixelFormat.h"
#include "SamplePark/SampleFilms.h"
#include "SamplePark/SampleMovie.h"
#include "Support/FakeClock.h"
#include "Support/MemSurfaces.h"
#include "Support/PixelProbe.h"
#include "Support/TempFolder.h"

namespace {

constexpr uint32_t kBackground = 0x0841;

struct Rgb8 {
    int red, green, blue;
};

// A native 16-bit value at 8 bits a channel.
Rgb8 Channels(uint32_t native, uint32_t format)
{
    // The low bits lost in the 16-bit format stay zero, so full red reads 31 << 3 = 248 and not
    // 255.
    if (format == NGfxPixelFormat::kRgb565)
        return {int(native >> 11) << 3, int((native >> 5) & 0x3F) << 2, int(native & 0x1F) << 3};
    return {int((native >> 10) & 0x1F) << 3, int((native >> 5) & 0x1F) << 3, int(native & 0x1F) << 3};
}

::testing::AssertionResult Near(uint32_t native, uint32_t format, SampleMovie::Rgb expected)
{
    const Rgb8 c = Channels(native, format);
    // Room for the lost low bits and for lossy video coding: full red at 248 is already 7 away
    // from 255. Red and green still lie far outside each other's range.
    constexpr int kTolerance = 24;
    if (std::abs(c.red - expected.red) <= kTolerance && std::abs(c.green - expected.green) <= kTolerance &&
        std::abs(c.blue - expected.blue) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << c.red << ", " << c.green << ", " << c.blue << " wants "
                                         << int(expected.red) << ", " << int(expected.green) << ", "
                                         << int(expected.blue);
}

constexpr SampleMovie::Rgb kRed{255, 0, 0};
constexpr SampleMovie::Rgb kGreen{0, 255, 0};

// A clip of the park's writer played by the FFmpeg decoder into a 640 x 480
// memory page of either display format.
class FilmTest : public ::testing::TestWithParam<uint32_t> {
protected:
    // The ASSERT macros end only SetUp itself, but gtest skips the test body after a fatal failure
    // here, so no test runs without its clip.
    void SetUp() override
    {
        SampleMovie::Description clip;
        clip.width = 160;
        clip.height = 120;
        clip.scenes = {{kRed, 15}, {kGreen, 15}};
        clip.toneHz = 330;
        ASSERT_TRUE(SampleMovie::Write(folder.HostPath("clip.avi"), clip));
        // The page keeps this colour for FillRect. It isn't black, so a movie that painted black
        // bars around the picture would be noticed.
        page->SetColor(kBackground);
        ASSERT_TRUE(page->Lock());
        page->FillRect(0, 0, 640, 480);
        page->Unlock();
    }
    void At(uint64_t ms)
    {
        // The clock must be set first, because Update picks the frame from the time it finds.
        clock.Set(ms);
        movie.Update(page.get());
    }

    FakeClock clock;
    TempFolder folder;
    MemSurfaces surfaces;
    // Made by surfaces, which therefore has to be declared above it. The movie comes last and so
    // is destroyed before the page, the surfaces and the folder it was opened with.
    MemSurfaces::Surface page = surfaces.Make(640, 480, GetParam());
    NGfxDX6Movie movie;
};

TEST_P(FilmTest, PlaysItsColoursAtTheirTimesAndEnds)
{
    ASSERT_TRUE(movie.Open(folder.HostPath("clip.avi").c_str(), page.get(), NGfxMovie::kFitCentred));
    EXPECT_EQ(movie.GetWidth(), 160);
    // Centred at its own size: (640 - 160) / 2 = 240 and (480 - 120) / 2 = 180.
    EXPECT_EQ(movie.GetDestRect(), (NGfxRect{240, 180, 400, 300}));
    movie.Play();
    PixelProbe probe(*page);
    At(0);
    EXPECT_TRUE(Near(probe.At(320, 240), GetParam(), kRed));
    EXPECT_TRUE(probe.IsFilled({0, 0, 640, 180}, kBackground));
    EXPECT_TRUE(probe.IsFilled({0, 180, 240, 300}, kBackground));
    At(1200);
    EXPECT_TRUE(Near(probe.At(320, 240), GetParam(), kGreen));
    EXPECT_TRUE(probe.IsFilled({400, 180, 640, 480}, kBackground));
    // These two times bracket the end of the clip: still playing at 1990 ms, stopped by 2100 ms.
    At(1990);
    EXPECT_TRUE(movie.IsPlaying());
    At(2100);
    EXPECT_FALSE(movie.IsPlaying());
}

TEST_P(FilmTest, LoopsToRedAndClipsAtThePageEdge)
{
    ASSERT_TRUE(movie.Open(folder.HostPath("clip.avi").c_str(), page.get(), NGfxMovie::kFitCentred));
    // The rectangle has the clip's own size but hangs 80 pixels over the right edge and 40 over
    // the bottom, so (639, 479) is the last pixel that can be drawn.
    movie.FitRect(NGfxRect{560, 400, 720, 520}, NGfxMovie::kFitStretch);
    movie.SetLooping(true);
    movie.Play();
    PixelProbe probe(*page);
    At(0);
    EXPECT_TRUE(Near(probe.At(600, 440), GetParam(), kRed));
    At(1500);
    EXPECT_TRUE(Near(probe.At(639, 479), GetParam(), kGreen));
    At(2100);
    EXPECT_TRUE(movie.IsPlaying());
    // The update at 2100 meets the end and keeps the film playing; the red first frame is looked
    // for only in the following update.
    At(2110);
    EXPECT_TRUE(Near(probe.At(639, 479), GetParam(), kRed));
    EXPECT_TRUE(probe.IsFilled({0, 0, 640, 400}, kBackground));
    EXPECT_TRUE(probe.IsFilled({0, 400, 560, 480}, kBackground));
}

INSTANTIATE_TEST_SUITE_P(DisplayFormats, FilmTest,
                         ::testing::Values(NGfxPixelFormat::kRgb565, NGfxPixelFormat::kRgb555),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return info.param == NGfxPixelFormat::kRgb565 ? std::string("Rgb565")
                                                                           : std::string("Rgb555");
                         });

// The park's intro, found by its Windows name in the park's video folder.
TEST(ParkFilmTest, TheIntroPlaysInItsColour)
{
    FakeClock clock;
    TempFolder folder;
    folder.MakeFolder(SampleFilms::kFolder);
    ASSERT_TRUE(SampleFilms::Write(folder.Path()));
    folder.MapAsDrive('P');
    MemSurfaces surfaces;
    MemSurfaces::Surface page = surfaces.Make(640, 480, NGfxPixelFormat::kRgb565);
    NGfxDX6Movie movie;
    ASSERT_TRUE(movie.Open("P:\\Video\\rufkin_intro.avi", page.get(), NGfxMovie::kFitCentred));
    // These margins are those of a 480 x 360 picture: (640 - 480) / 2 = 80 and (480 - 360) / 2 =
    // 60.
    EXPECT_EQ(movie.GetDestRect(), (NGfxRect{80, 60, 560, 420}));
    movie.Play();
    movie.Update(page.get());
    // Above the square's path.
    EXPECT_TRUE(Near(PixelProbe(*page).At(320, 140), NGfxPixelFormat::kRgb565, SampleFilms::List()[3].colour));
    // Ties index 3 to the film opened above; if the list were reordered, the colour would be that
    // of another film.
    EXPECT_EQ(SampleFilms::List()[3].name, "rufkin_intro.avi");
}

}  // namespace
