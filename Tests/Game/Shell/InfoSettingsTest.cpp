/*
 * Checks the settings object and the LED readouts it keeps in LEDText, without a display or a real
 * clock. Each test starts with newly made singletons, a fake clock, a fake host and a page in
 * memory. The tests call setters on info, then read the outcome back as Readout values from
 * LEDText's items or as values on the host. Timed texts leave when a frame is drawn, so a test of
 * time moves the clock first and then calls DrawFrame. The escape menu test uses a window manager
 * and has to dispatch its posted messages before it looks at the result.
 */
#include "Shell/InfoSettings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/CommandLineOptions.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiWindow.h"
#include "Plat/PlatWindowMessage.h"
#include "Shell/LEDText.h"
#include "Support/FakeClock.h"
#include "Support/FakeShellHost.h"
#include "Support/MemSurfaces.h"

namespace {

struct Readout {
    std::string text;
    int32_t x;
    int32_t y;
    int32_t repaint;
    uint32_t timeout;
};

bool operator==(const Readout& a, const Readout& b)
{
    return a.text == b.text && a.x == b.x && a.y == b.y && a.repaint == b.repaint && a.timeout == b.timeout;
}

void PrintTo(const Readout& r, std::ostream* out)
{
    *out << '"' << r.text << "\" at (" << r.x << ", " << r.y << ") repaint " << r.repaint << " timeout " << r.timeout;
}

class InfoSettingsTest : public ::testing::Test {
protected:
    // Member initialisers, Fresh() among them, run before this body, so the seed goes into the
    // CommandLineOptions made after Fresh() destroyed the old one.
    InfoSettingsTest() { CommandLineOptions::Get().SetSeed(1234); }
    // This body runs before the members are destroyed, so the singletons go while clock and host
    // still exist.
    ~InfoSettingsTest() override
    {
        InfoSettings::Destroy();
        LEDText::Destroy();
        GameInstance::Destroy();
        CommandLineOptions::Destroy();
    }

    // The item at index as a readout; empty text for none.
    static Readout At(int32_t index)
    {
        const LEDTextItem* item = LEDText::Get()->GetItem(index);
        if (!item)
            return {"", 0, 0, 0, 0};
        // Full red in 565. A mismatch is recorded as a failure, but At still returns the readout.
        EXPECT_EQ(item->color, 0xF800);
        return {static_cast<const char*>(item->text), item->x, item->y, item->repaint, item->timeout};
    }

    // Every item, in index order.
    static std::vector<Readout> All()
    {
        std::vector<Readout> readouts;
        // Covers indices 0 to 15 and skips free slots, so a position in the result can differ from
        // the item's index.
        for (int32_t i = 0; i < 16; ++i) {
            if (LEDText::Get()->GetItem(i))
                readouts.push_back(At(i));
        }
        return readouts;
    }

    // A frame's drawing of the texts, which removes those timed out.
    void DrawFrame()
    {
        EXPECT_TRUE(page->Lock());
        LEDText::Get()->Draw(page.get());
        page->Unlock();
    }

    FakeClock clock{5000};
    FakeShellHost host;
    MemSurfaces surfaces;
    MemSurfaces::Surface page = surfaces.Make(640, 480, NGfxPixelFormat::kRgb565);
    // Must stay below clock and host: members are initialised in this order, so the fakes exist
    // when Fresh() makes InfoSettings.
    InfoSettings& info = Fresh();

private:
    // The singletons made anew for each test.
    static InfoSettings& Fresh()
    {
        LEDText::Destroy();
        InfoSettings::Destroy();
        GameInstance::Destroy();
        CommandLineOptions::Destroy();
        return InfoSettings::Get();
    }
};

const Readout kHint{"PRESS F1 FOR INFO.", 282, 460, 0, 3500};

TEST_F(InfoSettingsTest, StartsWithTheDefaults)
{
    EXPECT_TRUE(info.Shadows());
    EXPECT_TRUE(info.Shading());
    EXPECT_FALSE(info.Is3DHardware());
    EXPECT_TRUE(info.HelpHints());
    EXPECT_EQ(info.WalkingOption(), 1);
    EXPECT_FALSE(info.IsInfoShown());
    EXPECT_EQ(info.GetEffectsVolume(), 50);
    EXPECT_EQ(All(), std::vector<Readout>{});
}

TEST_F(InfoSettingsTest, InfoOnShowsTheReadoutsAndOffLeavesTheHint)
{
    info.SetInfoShown(true);
    EXPECT_EQ(At(info.GetSeedItem()), (Readout{"SEED 1234", 282, 10, 0, 0}));
    EXPECT_EQ(At(info.GetFpsItem()), (Readout{"FPS: ", 10, 10, 1, 0}));
    EXPECT_EQ(At(info.GetFlipItem()), (Readout{"FLIP", 10, 20, 1, 0}));
    // Seven characters of 6 pixels each end at x 630, so the text starts at 588.
    EXPECT_EQ(At(info.GetShadeItem()), (Readout{"SHADE 0", 630 - 6 * 7, 10, 1, 0}));
    EXPECT_EQ(All().size(), 4u);

    info.SetInfoShown(false);
    EXPECT_FALSE(info.IsSeedShown() || info.IsFlipShown() || info.IsShadeShown() || info.IsFpsShown());
    EXPECT_EQ(All(), std::vector<Readout>{kHint});

    // Switching on again leaves the hint to its time.
    clock.Advance(3000);
    // The hint was added at 5000 with 3500 ms to live, so it is due at 8500. The draws come at
    // 8000, 8499 and 8500, and the last one removes it, leaving the four readouts.
    info.SetInfoShown(true);
    DrawFrame();
    EXPECT_EQ(All().size(), 5u);
    clock.Advance(499);
    DrawFrame();
    EXPECT_EQ(All().size(), 5u);
    clock.Advance(1);
    DrawFrame();
    EXPECT_EQ(All().size(), 4u);
}

TEST_F(InfoSettingsTest, TimesAreShownOnlyWhileTheirReadoutsExist)
{
    // No readouts exist yet, so 7 and 9 are dropped: the readouts made next start as FLIP and
    // SHADE 0.
    info.SetFlipTime(7);
    info.SetShadeTime(9);
    info.SetInfoShown(true);
    EXPECT_EQ(At(info.GetFlipItem()).text, "FLIP");
    EXPECT_EQ(At(info.GetShadeItem()).text, "SHADE 0");
    info.SetFlipTime(16);
    info.SetShadeTime(3);
    EXPECT_EQ(At(info.GetFlipItem()).text, "FLIP 16");
    EXPECT_EQ(At(info.GetShadeItem()).text, "SHADE 3");
}

TEST_F(InfoSettingsTest, ShadingOffRemovesTheShadeReadoutAndSetsTheModeAgain)
{
    info.SetInfoShown(true);
    info.SetShading(false);
    EXPECT_FALSE(info.IsShadeShown());
    EXPECT_EQ(host.modeResets, 1);
    // Setting the value it already has does not reset the mode, and neither does switching shading
    // on, so the count stays at 1.
    info.SetShading(false);
    EXPECT_EQ(host.modeResets, 1);
    info.SetShading(true);
    EXPECT_TRUE(info.IsShadeShown());
    EXPECT_EQ(host.modeResets, 1);

    // Without the information shown, only the mode.
    info.SetInfoShown(false);
    info.SetShading(false);
    info.SetShading(true);
    EXPECT_FALSE(info.IsShadeShown());
    EXPECT_EQ(host.modeResets, 2);
}

TEST_F(InfoSettingsTest, FramesPerSecondOverAWindowOfASecond)
{
    info.SetFpsShown(true);
    const int32_t item = info.GetFpsItem();
    struct Step {
        uint64_t at;
        const char* text;
    };
    // Started at 5000: six frames by 5120, then the window starts again after
    // 1000 ms (seven frames over 1.1 s), and one frame 150 ms into the next.
    const Step steps[] = {{5020, "FPS: "},    {5040, "FPS: "},   {5060, "FPS: "},   {5080, "FPS: "},  {5100, "FPS: "},
                          {5120, "FPS 50.0"}, {6100, "FPS 6.4"}, {6250, "FPS 6.7"}, {6300, "FPS 6.7"}};
    // At 5120 there are 6 frames in 0.12 s, which gives 50.0; at 6100, 7 in 1.1 s give 6.4; at
    // 6250, 1 in 0.15 s gives 6.7. The text is not rewritten on each tick: at 6300 the rate would
    // be 2 in 0.2 s, or 10.0, yet 6.7 stays.
    for (const Step& step : steps) {
        clock.Set(step.at);
        info.Tick();
        EXPECT_EQ(At(item).text, step.text) << "at " << step.at;
    }
    info.SetFpsShown(false);
    EXPECT_EQ(At(item).text, "");
    // A tick must still run through when the readout it would update is gone.
    info.Tick();
}

TEST_F(InfoSettingsTest, MessagesOnlyWhileTheInformationIsShown)
{
    info.ShowMessage("HELLO", 2000);
    EXPECT_EQ(All().size(), 0u);
    info.SetInfoShown(true);
    info.ShowMessage("HELLO", 2000);
    const std::vector<Readout> all = All();
    ASSERT_EQ(all.size(), 5u);
    // The four readouts hold the first places, so the message comes fifth. Its 5 characters of 6
    // pixels end at x 630, the same right edge as the shade readout.
    EXPECT_EQ(all[4], (Readout{"HELLO", 600, 20, 0, 2000}));
}

TEST_F(InfoSettingsTest, RefreshingTheSeedShowsTheNewSeed)
{
    // Refreshing rewrites an existing readout but does not create one.
    info.RefreshSeedReadout();
    EXPECT_FALSE(info.IsSeedShown());
    info.ShowSeed(true);
    ASSERT_NE(CommandLineOptions::Get().SetSeed(99), 0);
    info.RefreshSeedReadout();
    EXPECT_EQ(At(info.GetSeedItem()).text, "SEED 99");
    // A tick count past the signed range, shown as the log and the command
    // line give it.
    ASSERT_NE(CommandLineOptions::Get().SetSeed(static_cast<int32_t>(3000000000u)), 0);
    // The int32_t holds 3000000000 - 4294967296 = -1294967296, so the readout has to print the
    // value as unsigned.
    info.RefreshSeedReadout();
    EXPECT_EQ(At(info.GetSeedItem()).text, "SEED 3000000000");
}

TEST_F(InfoSettingsTest, CdVolumeStepsByTen)
{
    info.RaiseCdVolume();
    // Reaching 60 in one step means a start of 50; the two steps down then pass 50 and end at 40.
    EXPECT_EQ(host.cdVolume, 60);
    info.LowerCdVolume();
    info.LowerCdVolume();
    EXPECT_EQ(host.cdVolume, 40);
}

// Records the characters that reach it.
class CharacterWindow : public NGuiWindow {
public:
    void OnChar(uintptr_t code, int32_t, int32_t) override { characters.push_back(code); }
    std::vector<uintptr_t> characters;
};

TEST_F(InfoSettingsTest, TheEscapeMenuOnlyWhileAGameRuns)
{
    NGuiManager manager;
    manager.SetScreenRect(NGfxRect{0, 0, 640, 480});
    auto* desktop = new NGuiWindow;
    manager.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, 640, 480, NGuiSwp::kNoZOrder);
    manager.SetDesktop(desktop);
    auto* bar = new CharacterWindow;
    ASSERT_TRUE(bar->Create(0, NGuiStyle::kVisible, 0, 400, 640, 80, desktop, DialogIds::kBottomBar));

    info.ShowEscapeMenu();
    // The character is posted, so it reaches the bar only here. Without this call the check for no
    // characters would pass whatever ShowEscapeMenu did.
    manager.DispatchPosted();
    EXPECT_TRUE(bar->characters.empty());
    GameInstance::Get().SetStartOrLoad(true);
    info.ShowEscapeMenu();
    manager.DispatchPosted();
    EXPECT_EQ(bar->characters, std::vector<uintptr_t>{7});
}

}  // namespace
