#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "Gfx/NGfxFactory.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxMovie.h"
#include "Gfx/NGfxPixelFormat.h"
#include "SamplePark/SampleFilms.h"
#include "SamplePark/SampleUiPack.h"
#include "Shell/MoviePlayer.h"
#include "Support/FakeAppMenus.h"
#include "Support/FakeClock.h"
#include "Support/FakeMovieHost.h"
#include "Support/PixelProbe.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ShellSoundFixture.h"

namespace {

// The park's interface pack as a graphics factory: "UIRes\<entry>" gives the
// entry's picture.
class UiPackFactory : public NGfxFactory {
public:
    NGfxImage* LoadImage(const char* name, NSysFile*) override
    {
        constexpr std::string_view kPrefix = "UIRes\\";
        for (const SampleUiPack::Entry& entry : SampleUiPack::Entries()) {
            if (std::string_view(name) == std::string(kPrefix) + entry.name) {
                NGfxImage* image = entry.draw();
                image->AddRef();
                return image;
            }
        }
        return nullptr;
    }
    int32_t Release(NSysObject* object) override
    {
        object->Release();
        return 0;
    }
};

// Within the codec's error of the film's colour (engine order: red first).
::testing::AssertionResult ShowsColour(uint32_t native, SampleMovie::Rgb colour)
{
    const int red = int(native >> 11) << 3, green = int((native >> 5) & 0x3F) << 2, blue = int(native & 0x1F) << 3;
    if (std::abs(red - colour.red) <= 24 && std::abs(green - colour.green) <= 24 && std::abs(blue - colour.blue) <= 24)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << red << ", " << green << ", " << blue;
}

// A film smaller than the frames it plays in.
constexpr int32_t kSmallWidth = 320;
constexpr int32_t kSmallHeight = 240;

class MoviePlayerFilmTest : public ShellSoundFixture {
protected:
    // A 20 ms step of the pulled output; true when the film's tone is in it.
    bool ToneHeard()
    {
        const std::span<const uint8_t> bytes = pulled->Render(kRate / 50);
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), bytes.size());
        sound.GetMixer()->Service();
        return std::any_of(samples.begin(), samples.end(), [](int16_t s) { return std::abs(s) > 4000; });
    }
};

// The first logo of the intro, as the park writes it, through the engine's
// film class and decoder into the memory page: it fills its frame.
TEST_F(MoviePlayerFilmTest, TheParkLogoFillsItsFrameAndEndsAfterItsLength)
{
    const SampleFilms::Film& logo = SampleFilms::List()[0];
    ASSERT_EQ(logo.name, "logo_QH.avi");
    SampleMovie::Description film;
    film.width = logo.Width();
    film.height = logo.Height();
    film.scenes = {{logo.colour, SampleFilms::kFrames}};
    ASSERT_TRUE(SampleMovie::Write(folder.HostPath("Video/logo_QH.avi"), film));

    FakeClock clock(0);
    UiPackFactory images;
    FakeMovieHost host;
    FakeAppMenus menus;
    MoviePlayer player(host, menus);
    player.Queue("logo_QH.avi", {160, 120, 480, 400}, "UIRes\\AVIwindow_small.img", false);
    player.PlayNext();
    ASSERT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.GetMovie()->GetDestRect(), (NGfxRect{160, 120, 480, 400}));

    PixelProbe probe(*host.page);
    player.Draw(host.page.get());
    player.Update();
    const uint32_t backdrop = host.page->ToNative(0x402010);
    EXPECT_EQ(probe.At(5, 5), backdrop);
    EXPECT_EQ(probe.At(620, 460), backdrop);
    EXPECT_TRUE(ShowsColour(probe.At(320, 240), logo.colour));
    EXPECT_TRUE(ShowsColour(probe.At(161, 121), logo.colour));
    EXPECT_TRUE(ShowsColour(probe.At(478, 398), logo.colour));

    uint64_t ms = 0;
    for (; ms < 5000 && player.IsPlaying(); ms += 50) {
        clock.Set(ms);
        player.Draw(host.page.get());
        player.Update();
    }
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_GE(ms, 2000u);
    EXPECT_LE(ms, 2200u);
    EXPECT_TRUE(host.cursorShown);
}

// With no second device to open, the film's sound still plays: on the game's
// own mixer, while the game's sound is held; a key that skips the film ends
// its sound at once.
TEST_F(MoviePlayerFilmTest, TheFilmSoundsOnTheGameDeviceUntilAKeySkipsIt)
{
    ScopedEnvironment noSecondDevice("SDL_AUDIODRIVER", "no-such-driver");
    SampleMovie::Description film;
    film.width = kSmallWidth;
    film.height = kSmallHeight;
    film.scenes = {{{40, 40, 200}, SampleFilms::kFrames}};
    film.toneHz = 440;
    ASSERT_TRUE(SampleMovie::Write(folder.HostPath("Video/tone.avi"), film));
    Open();

    FakeClock clock(0);
    FakeMovieHost host;
    FakeAppMenus menus;
    MoviePlayer player(host, menus);
    ASSERT_TRUE(player.PlayFile("tone.avi", 2));
    int32_t heard = 0;
    for (uint64_t ms = 0; ms < 600; ms += 20) {
        clock.Set(ms);
        player.Draw(host.page.get());
        player.Update();
        heard += ToneHeard() ? 1 : 0;
    }
    EXPECT_GE(heard, 25);

    host.Key(0x39, true);
    player.Update();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(ToneHeard());
}

// Two display pages that swap on every presentation.
class TwoPageHost : public FakeMovieHost {
public:
    void PresentFrame() override
    {
        FakeMovieHost::PresentFrame();
        std::swap(page, other);
    }

    MemSurfaces::Surface other = surfaces.Make(640, 480, NGfxPixelFormat::kRgb565);
};

TEST_F(MoviePlayerFilmTest, TheOpeningFilmStartsOverItsFramePictureOnBothPages)
{
    SampleMovie::Description film;
    film.width = kSmallWidth;
    film.height = kSmallHeight;
    film.scenes = {{{200, 40, 40}, SampleFilms::kFrames}};
    ASSERT_TRUE(SampleMovie::Write(folder.HostPath("Video/rufkin_opening.avi"), film));

    FakeClock clock(0);
    UiPackFactory images;
    TwoPageHost host;
    FakeAppMenus menus;
    // A menu under the film; none of it may show through the frame.
    for (NGfxSurface* page : {host.page.get(), host.other.get()}) {
        ASSERT_TRUE(page->Lock());
        page->SetColor(page->ToNative(0xFFFFFF));
        page->FillRect(0, 0, 640, 480);
        page->Unlock();
    }
    MoviePlayer player(host, menus);
    ASSERT_TRUE(player.PlayFramed("UIRes\\AVIwindow_large.img", "rufkin_opening.avi", 2, {80, 60, 560, 420}));
    const NGfxRect dest = player.GetMovie()->GetDestRect();
    EXPECT_EQ(dest.left, 80);
    EXPECT_EQ(dest.top, 60);
    EXPECT_LE(dest.right, 560);
    EXPECT_LE(dest.bottom, 420);
    for (NGfxSurface* page : {host.page.get(), host.other.get()}) {
        PixelProbe probe(*page);
        EXPECT_EQ(probe.At(5, 5), page->ToNative(0x402010));
        EXPECT_EQ(probe.At(635, 475), page->ToNative(0x402010));
        // Inside the window, right of and below the film.
        EXPECT_EQ(probe.At(540, 400), page->ToNative(0x000000));
    }
    EXPECT_EQ(host.calls, (std::vector<std::string>{"present", "cursor off"}));
}

}  // namespace
