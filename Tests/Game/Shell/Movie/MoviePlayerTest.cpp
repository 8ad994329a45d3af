/*
 * Plays films of a fake decoder through the film player and checks its queue, skipping, cursor,
 * sound hold and frame picture. A test queues films or calls PlayFile, then steps time with Frame,
 * which sets the clock, draws and lets the player look at the input. The outcome is read from the
 * path the last film was opened with, the player's group sizes, and what the host and menus
 * recorded. Tables run their cases on one player, so a case must leave it idle, with its queues
 * empty, before the next begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/ErrorStringTable.h"
#include "Base/GameInstance.h"
#include "Gfx/NGfxFactory.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxImageDesc.h"
#include "Gfx/NGfxMovie.h"
#include "Gfx/NGfxPixelConvert.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Shell/MoviePlayer.h"
#include "Support/FakeAppMenus.h"
#include "Support/FakeClock.h"
#include "Support/FakeMovieFactory.h"
#include "Support/FakeMovieHost.h"
#include "Support/FatalExitCapture.h"
#include "Support/PixelProbe.h"
#include "Support/ShellSoundFixture.h"

namespace {

constexpr NGfxRect kScreen{0, 0, 640, 480};
// A stored RGB565 value, not 0xRRGGBB: only the five blue bits are set. It differs from the 0x1111
// expected of the film's pixels, so a probe can tell the two apart.
constexpr uint32_t kFrameColour = 0x001F;

// A graphics factory whose every image is a full-screen picture of one
// colour; it records the names asked for and the releases.
class FrameImageFactory : public NGfxFactory {
public:
    // Gives a new image for whatever name is asked, so the name matters only through the record in
    // names.
    NGfxImage* LoadImage(const char* name, NSysFile*) override
    {
        names.emplace_back(name);
        auto* image = new NGfxImage;
        NGfxImageDesc desc;
        desc.width = 640;
        desc.height = 480;
        desc.pixelFormatId = uint16_t(NGfxPixelFormat::kRgb565);
        desc.flags = NGfxImageDesc::kRaw;
        EXPECT_TRUE(image->Create(desc, nullptr, true, nullptr, false));
        // Rows are found by the image's own pitch, since a row may be longer than 640 * 2 bytes.
        // Pixel (3, 2) lies at 2 * pitch + 6.
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x)
                NGfxStorePixel(image->GetPixels() + y * image->GetDesc().pitch + x * 2, 2, kFrameColour);
        // The reference the caller receives; it comes back through Release below.
        image->AddRef();
        return image;
    }
    int32_t Release(NSysObject* object) override
    {
        ++releases;
        object->Release();
        return 0;
    }

    std::vector<std::string> names;
    int32_t releases = 0;
};

// The films of the fake decoder (three frames of 100 ms on the test's clock),
// in the video folder of the test's installation.
class MoviePlayerTest : public ShellSoundFixture {
protected:
    // The files are empty because the fake decoder makes the frames itself; a film only has to
    // exist to open, which is how "missing.avi" fails. The state is set to the game, since in the
    // menus a stop also repaints the current menu.
    MoviePlayerTest()
    {
        for (const char* name : {"logo1.avi", "logo2.avi", "logo3.avi", "intro.avi"})
            folder.WriteFile(std::string("Video/") + name, "");
        GameInstance::Get().SetState(GameInstance::stateGame);
    }
    // The instance is shared by the whole process, so the state set for one test must not reach
    // the next.
    ~MoviePlayerTest() override { GameInstance::Destroy(); }

    // The logos share the first group and the intro opens a second, giving sizes {3, 1}.
    void QueueIntro()
    {
        for (const char* logo : {"logo1.avi", "logo2.avi", "logo3.avi"})
            player.Queue(logo, kScreen, "", false);
        player.Queue("intro.avi", kScreen, "", true);
    }

    // Ends the film and every queued one, for the next case.
    void Drain()
    {
        // Stop ends just the film that plays and leaves the queue, so what is still queued has to
        // be started and stopped in turn until no group is left.
        player.Stop();
        while (!player.GroupSizes().empty()) {
            player.PlayNext();
            player.Stop();
        }
    }

    // The file the film was opened from, without its folder.
    std::string Playing() const
    {
        // Being idle is tested first, so an ended film gives an empty name. A path with no slash
        // comes back whole, because npos + 1 wraps to 0.
        if (!player.IsPlaying() || !factory.last)
            return "";
        const std::string& path = factory.last->OpenedPath();
        return path.substr(path.find_last_of('/') + 1);
    }

    // One frame: the film draws, then the player looks at the input.
    void Frame(uint64_t ms)
    {
        // The time is absolute and must be set before Draw, so that the film draws and the player
        // updates at the same moment.
        clock.Set(ms);
        player.Draw(host.page.get());
        player.Update();
    }

    FakeClock clock{0};
    FakeMovieFactory factory;
    FakeMovieHost host;
    FakeAppMenus menus;
    // Declared last because it is built from host and menus; being destroyed first, it does not
    // outlive them.
    MoviePlayer player{host, menus};
};

TEST_F(MoviePlayerTest, AKeySkipsTheLogosAndThenTheIntro)
{
    QueueIntro();
    EXPECT_EQ(player.GroupSizes(), (std::vector<int32_t>{3, 1}));
    player.PlayNext();
    EXPECT_EQ(Playing(), "logo1.avi");
    EXPECT_FALSE(host.cursorShown);
    Frame(50);
    host.Key(0x39, true);
    Frame(60);
    EXPECT_EQ(Playing(), "intro.avi");
    // The skip has to empty the queue, or the same press would be found again in the next frame
    // and skip the intro too.
    EXPECT_EQ(host.keyboard.QueuedCount(), 0);
    EXPECT_FALSE(host.cursorShown);
    host.Key(0x01, true);
    Frame(70);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(host.cursorShown);
    EXPECT_EQ(player.GroupSizes(), std::vector<int32_t>{});
}

TEST_F(MoviePlayerTest, OnlyAKeyGoingDownSkips)
{
    struct Case {
        const char* name;
        std::vector<int> keys;  // > 0 down, < 0 up, 'a'.. a character
        bool skips;
    };
    const Case cases[] = {
        {"a key down", {0x1C}, true},
        {"a letter: its character copy is newest", {0x1E, 'a' + 1000}, true},
        {"a key up is newest", {0x1E, -0x1E}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On an empty queue the new-group flag just makes the first group, and logo2 then joins
        // it. A skip drops both, which is why nothing plays afterwards.
        player.Queue("logo1.avi", kScreen, "", true);
        player.Queue("logo2.avi", kScreen, "", false);
        player.PlayNext();
        for (int key : c.keys) {
            // Characters are stored 1000 higher to keep them apart from key codes: 1097 is sent as
            // the character 'a', while -0x1E is sent as key 0x1E going up.
            if (key >= 1000)
                host.Character(static_cast<char>(key - 1000));
            else
                host.Key(static_cast<uint32_t>(key < 0 ? -key : key), key > 0);
        }
        Frame(10);
        EXPECT_EQ(player.IsPlaying(), !c.skips);
        EXPECT_EQ(Playing(), c.skips ? "" : "logo1.avi");
        host.keyboard.FlushEvents();
        Drain();
    }
}

TEST_F(MoviePlayerTest, AMouseButtonSkipsAndOtherMouseEventsAreTakenAndDropped)
{
    struct Case {
        uint32_t message;
        bool skips;
    };
    const Case cases[] = {{0x200, false}, {0x202, false}, {0x201, true}, {0x204, true}, {0x207, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        player.Queue("logo1.avi", kScreen, "", true);
        player.Queue("logo2.avi", kScreen, "", false);
        player.Queue("intro.avi", kScreen, "", true);
        player.PlayNext();
        // For the mouse the oldest event counts: the button message is queued before the 0x200 and
        // still skips. Without a skip, one Update takes the first event and leaves the second,
        // hence the count of 1.
        host.MouseEvent(c.message);
        host.MouseEvent(0x200);
        Frame(10);
        EXPECT_EQ(Playing(), c.skips ? "intro.avi" : "logo1.avi");
        EXPECT_EQ(host.mouse.QueuedCount(), c.skips ? 0 : 1) << "one event a frame; a skip drops the rest";
        host.mouse.FlushEvents();
        Drain();
    }
}

TEST_F(MoviePlayerTest, AFilmThatEndsStartsTheNextAndTheLastBringsTheCursorBack)
{
    player.Queue("logo1.avi", kScreen, "", false);
    player.Queue("intro.avi", kScreen, "", true);
    player.PlayNext();
    uint64_t ms = 0;
    // Both loops share ms, so the clock never steps back when the second film starts. The limits
    // of 1000 and 2000 keep a film that does not end from hanging the test.
    for (; ms < 1000 && Playing() == "logo1.avi"; ms += 20)
        Frame(ms);
    EXPECT_EQ(Playing(), "intro.avi");
    EXPECT_GE(ms, 300u) << "after the first film's three frames";
    for (; ms < 2000 && player.IsPlaying(); ms += 20)
        Frame(ms);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(host.cursorShown);
}

TEST_F(MoviePlayerTest, FilmsThatDoNotOpenAreSkippedAndTheCursorComesBack)
{
    player.Queue("missing.avi", kScreen, "", false);
    player.Queue("logo1.avi", kScreen, "", false);
    player.Queue("gone.avi", kScreen, "", true);
    // One call passes over the missing film and starts logo1. The later call finds only gone.avi,
    // so it empties the queue and ends with the cursor shown.
    player.PlayNext();
    EXPECT_EQ(Playing(), "logo1.avi");
    player.Stop();
    player.PlayNext();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(host.cursorShown);
    EXPECT_EQ(player.GroupSizes(), std::vector<int32_t>{});
}

TEST_F(MoviePlayerTest, PlayFileOfAMissingFilmLeavesTheCursorAsItWas)
{
    for (bool shown : {true, false}) {
        host.cursorShown = shown;
        EXPECT_FALSE(player.PlayFile("missing.avi", 1));
        EXPECT_EQ(host.cursorShown, shown);
        EXPECT_FALSE(player.IsPlaying());
    }
    EXPECT_TRUE(player.PlayFile("logo2.avi", 1));
    EXPECT_FALSE(host.cursorShown);
    EXPECT_EQ(Playing(), "logo2.avi");
}

// Queue returns the film's place in its own group. In the third case two films take places 0 and
// 1, a new group starts at 0, the next plain film goes back to the first group as 2, and the last
// opens a third group: sizes {3, 1, 1}.
TEST_F(MoviePlayerTest, QueueAddsToTheFirstGroupUnlessANewOneIsAsked)
{
    struct Case {
        std::vector<bool> newGroups;
        std::vector<int32_t> indices;
        std::vector<int32_t> sizes;
    };
    const Case cases[] = {
        {{false}, {0}, {1}},
        {{true}, {0}, {1}},
        {{false, false, true, false, true}, {0, 1, 0, 2, 0}, {3, 1, 1}},
        {{true, true, false, false}, {0, 0, 1, 2}, {3, 1}},
    };
    for (const Case& c : cases) {
        MoviePlayer fresh(host, menus);
        std::vector<int32_t> indices;
        for (bool newGroup : c.newGroups)
            indices.push_back(fresh.Queue("logo1.avi", kScreen, "", newGroup));
        EXPECT_EQ(indices, c.indices);
        EXPECT_EQ(fresh.GroupSizes(), c.sizes);
    }
}

TEST_F(MoviePlayerTest, StopRepaintsTheCurrentMenuOnlyInTheMenus)
{
    for (int32_t state : {GameInstance::stateMenus, GameInstance::stateGame}) {
        GameInstance::Get().SetState(state);
        menus.invalidations = 0;
        ASSERT_TRUE(player.PlayFile("logo1.avi", 1));
        player.Stop();
        EXPECT_EQ(menus.invalidations, state == GameInstance::stateMenus ? 1 : 0) << state;
    }
}

TEST_F(MoviePlayerTest, NoFilmClassIsAFatalExit)
{
    host.movieClass = nullptr;
    // Has to exist before the call, so that the fatal exit's message is collected and the test can
    // go on to check the result.
    FatalExitCapture fatal;
    EXPECT_FALSE(player.PlayFile("logo1.avi", 1));
    EXPECT_EQ(fatal.Messages(),
              std::vector<std::string>{static_cast<const char*>(ErrorStringTable::Get().GetString(6))});
    EXPECT_TRUE(host.cursorShown);
}

// A game sound started before the film holds while it plays, then goes on.
TEST_F(MoviePlayerTest, TheSoundIsPausedWhileAFilmPlays)
{
    WriteWave(3);
    Open();
    NSndChannel* channel = manager->PlayTransient(3, false, 0, 0);
    ASSERT_NE(channel, nullptr);
    player.Queue("logo1.avi", kScreen, "", false);
    player.PlayNext();
    // Output is pulled along with each film frame, so a sound that was not held would play on
    // meanwhile.
    for (uint64_t ms = 0; ms < 1000 && player.IsPlaying(); ms += 20) {
        Frame(ms);
        Render(441);
    }
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(channel->IsBusy());
    RenderUntilIdle(channel);
    EXPECT_FALSE(channel->IsBusy());
}

TEST_F(MoviePlayerTest, TheFrameImageFillsBothPagesAndTheFilmItsRectangle)
{
    // Never handed to the player: while it exists, the player's picture is asked of it, as names
    // shows.
    FrameImageFactory images;
    const NGfxRect rect{100, 80, 260, 200};
    player.Queue("logo1.avi", rect, "UIRes\\AVIwindow_small.img", false);
    player.PlayNext();
    EXPECT_EQ(images.names, std::vector<std::string>{"UIRes\\AVIwindow_small.img"});
    // One load serves both pages, and the picture is given back once.
    EXPECT_EQ(images.releases, 1);
    // Drawn, presented, drawn on the new back page; then the film starts.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"present", "cursor off"}));
    ASSERT_NE(player.GetMovie(), nullptr);
    // A 32 x 24 film is never enlarged: its own size at the top-left.
    EXPECT_EQ(player.GetMovie()->GetDestRect(), (NGfxRect{100, 80, 132, 104}));
    Frame(10);
    PixelProbe probe(*host.page);
    EXPECT_EQ(probe.At(5, 5), kFrameColour);
    // This point is inside the film's rectangle (100 to 260 across) but right of the film, which
    // ends at 132, so the frame picture must still be there. The next point, (110, 90), is on the
    // film itself.
    EXPECT_EQ(probe.At(140, 90), kFrameColour);
    EXPECT_EQ(probe.At(110, 90), 0x1111u);
}

}  // namespace
