/*
 * Checks the display back end from the mode request to the frame a presenter receives: the modes
 * it lists, the ways a mode can fail, page flips, mode changes, locking, surface loss and the
 * primary's dirty mark. The fixture starts the system and makes a window and an interface but sets
 * no mode, so tests that draw must first call SetMode, mostly with GameRequest. Results are read
 * back from the captured presenter, through PixelProbe or from the log. The layout test at the end
 * needs no fixture, as it reads only an environment variable.
 */
#include <string>

#include <gtest/gtest.h>

#include "Gfx/NGfxDX6Interface.h"
#include "Gfx/NGfxDX6Surface.h"
#include "Gfx/NGfxDX6System.h"
#include "Plat/PlatDisplay.h"
#include "Plat/PlatMainWindow.h"
#include "Plat/PlatVideo.h"
#include "Support/LogCapture.h"
#include "Support/MemSurfaces.h"
#include "Support/NullPresenterCapture.h"
#include "Support/PixelProbe.h"
#include "Sys/NSysDisplayLockCount.h"

namespace {

// The display back end on a hidden window, shown through null presenters.
class DisplayBackEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(system.Init());
        ASSERT_TRUE(window.Create("display test", PlatRect{0, 0, 640, 480}));
        videoInterface = static_cast<NGfxDX6Interface*>(system.CreateInterface(&window));
    }
    // The depth is static and outlives the fixture. Left at the 32 bits of a failing case, it
    // would make the 16-bit modes of later tests fail too.
    void TearDown() override { PlatDisplay::SetDesktopDepthForTest(0); }

    static NGfxDisplayMode GameRequest()
    {
        // Pages and full screen keep their defaults, which give two pages in a window.
        NGfxDisplayMode request;
        request.width = 640;
        request.height = 480;
        request.depth = 16;
        request.systemMemory = 1;
        return request;
    }

    // Declared first, so it is in place before any presenter is made and goes after the
    // interface's system.
    NullPresenterCapture presenters;
    PlatMainWindow window;
    NGfxDX6System system;
    NGfxDX6Interface* videoInterface = nullptr;
};

TEST_F(DisplayBackEnd, ListsOneAdapterWithItsSixteenBitModes)
{
    // Counts are asserted, not just expected, because the lines after them dereference or index
    // what was counted.
    ASSERT_EQ(system.GetAdapterCount(), 1u);
    const NGfxDriverList& adapter = *system.GetAdapter(0);
    EXPECT_EQ(adapter.GetKindFlags(), 0x600u);
    EXPECT_TRUE(adapter.IsPrimaryDisplay());
    ASSERT_EQ(adapter.GetDriverCount(), 1u);
    const NGfxDriver& driver = *adapter.GetDriver(0);
    EXPECT_EQ(driver.GetFlags(), 0x1D);
    ASSERT_EQ(driver.GetModeCount(), 3u);
    EXPECT_EQ(driver.GetMode(0).width, 1024u) << "largest first";
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(driver.GetMode(i).depth, 16u);
}

TEST_F(DisplayBackEnd, FailedModesLogTheirLinesAndCodes)
{
    struct FailCase {
        const char* name;
        NGfxDisplayMode request;
        uint32_t desktopDepth;
        int32_t code;
        std::vector<std::string> lines;
    };
    NGfxDisplayMode anyFull = GameRequest();
    anyFull.fullScreen = 1;
    anyFull.anySize = 1;
    // Only the width changes, which is enough: 320 x 480 is not a listed mode.
    NGfxDisplayMode noMatch = GameRequest();
    noMatch.width = 320;
    const FailCase cases[] = {
        {"any size in full screen",
         anyFull,
         16,
         -1,
         {"NORVO: Video: Can't set any size width and height when fullscreen.\n"}},
        {"no matching mode",
         noMatch,
         16,
         -1,
         {"NORVO: Video: Matching video mode 320x480x16 (windowed)... not found!\n"}},
        {"desktop of 32 bits",
         GameRequest(),
         32,
         -4,
         {"NORVO: Video: The requested color depth 16 and the desktop depth 32 are different.\n",
          "NORVO: Video: The video mode cannot be set.\n"}},
    };
    for (const FailCase& c : cases) {
        // The first two cases share the code -1, so only the log line tells them apart.
        SCOPED_TRACE(c.name);
        PlatDisplay::SetDesktopDepthForTest(c.desktopDepth);
        // A fresh capture for each case, so that a line logged by an earlier one cannot satisfy
        // this one.
        LogCapture log;
        EXPECT_EQ(videoInterface->SetMode(c.request), c.code);
        for (const std::string& line : c.lines)
            EXPECT_NE(log.Text().find(line), std::string::npos) << line << "in:\n" << log.Text();
        // One interface serves all the cases, so a failed request must leave no mode behind for
        // the next.
        EXPECT_FALSE(videoInterface->HasMode());
    }
}

TEST_F(DisplayBackEnd, APageThatCannotBeMadeFailsTheModeWithNothingLeft)
{
    videoInterface->FailPagesForTest(true);
    LogCapture log;
    EXPECT_EQ(videoInterface->SetMode(GameRequest()), -16);
    EXPECT_NE(log.Text().find("NORVO: Video: Couldn't create page surface.\n"), std::string::npos);
    EXPECT_FALSE(videoInterface->HasMode());
    EXPECT_EQ(videoInterface->GetPagesHeld(), 0u);
    // With no pages held, locking the back page has to answer false instead of reaching for a
    // page.
    EXPECT_FALSE(videoInterface->LockBackPage());
}

TEST_F(DisplayBackEnd, FlipsPresentEachBackPageInTurn)
{
    ASSERT_EQ(videoInterface->SetMode(GameRequest()), 0);
    EXPECT_EQ(videoInterface->GetPrimary()->GetWidth(), 640);
    EXPECT_EQ(videoInterface->GetPageCount(), 2u);
    EXPECT_EQ(videoInterface->GetFrontPageIndex(), 0);
    EXPECT_EQ(videoInterface->GetBackPageIndex(), 1);
    // One presenter serves the whole mode, so this pointer stays good across the flips.
    PlatNullPresenter* shown = presenters.Last();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Width(), 640);

    // The page drawn in each round, which Flip then makes the front one: page 1 first, then page
    // 0, then page 1 again.
    const int32_t expectedPages[] = {1, 0, 1};
    for (int32_t flip = 0; flip < 3; ++flip) {
        SCOPED_TRACE(flip);
        // Asked for anew in each round, because Flip changes which page is the back one.
        NGfxSurface* back = videoInterface->GetBackPage();
        EXPECT_EQ(videoInterface->GetBackPageIndex(), expectedPages[flip]);
        // Each round has its own ground colour and box position, so a frame left from an earlier
        // flip cannot pass.
        back->SetColor(static_cast<uint32_t>(0x100 + flip));
        back->FillRect(0, 0, 640, 480);
        back->SetColor(0xF800);
        back->FillRect(10 * flip, 5, 10 * flip + 3, 9);
        videoInterface->Flip();
        EXPECT_EQ(shown->FrameCount(), flip + 1);
        EXPECT_EQ(videoInterface->GetFrontPageIndex(), expectedPages[flip]);
        EXPECT_EQ(shown->PixelAt(0, 0), 0x100 + flip);
        EXPECT_EQ(shown->PixelAt(10 * flip, 5), 0xF800);
        // Right edges are exclusive: in round 1 the box covers columns 10 to 12, and column 13
        // still has the ground colour 0x101.
        EXPECT_EQ(shown->PixelAt(10 * flip + 3, 5), 0x100 + flip);
        EXPECT_TRUE(PixelProbe(*videoInterface->GetFrontPage()).IsFilled({10 * flip, 5, 10 * flip + 3, 9}, 0xF800));
    }
}

TEST_F(DisplayBackEnd, OnePageIsBothFrontAndBack)
{
    NGfxDisplayMode request = GameRequest();
    request.pages = 1;
    ASSERT_EQ(videoInterface->SetMode(request), 0);
    EXPECT_EQ(videoInterface->GetBackPage(), videoInterface->GetFrontPage());
    // With a single page there is nothing to swap, so both indexes stay 0.
    videoInterface->Flip();
    EXPECT_EQ(videoInterface->GetBackPageIndex(), 0);
    EXPECT_EQ(videoInterface->GetFrontPageIndex(), 0);
}

TEST_F(DisplayBackEnd, ASecondModeRebuildsTheSurfacesAndFullScreenIsTheWindows)
{
    ASSERT_EQ(videoInterface->SetMode(GameRequest()), 0);
    // Makes the mode change happen while a surface that is not a page is alive.
    NGfxSurface* offScreen = videoInterface->CreateSurface(NGfxSurfaceDesc(8, 8, NGfxPixelFormat::kRgb565));
    ASSERT_NE(offScreen, nullptr);
    NGfxDisplayMode request = GameRequest();
    request.width = 800;
    request.height = 600;
    request.fullScreen = 1;
    ASSERT_EQ(videoInterface->SetMode(request), 0);
    EXPECT_TRUE(window.IsFullScreen());
    EXPECT_EQ(videoInterface->GetBackPage()->GetWidth(), 800);
    // One presenter for each of the two modes.
    EXPECT_EQ(presenters.Made(), 2);
    EXPECT_EQ(presenters.Last()->Width(), 800);
    // Leaves full screen without a new request.
    EXPECT_EQ(videoInterface->SetCurrentMode(false), 0);
    EXPECT_FALSE(window.IsFullScreen());
    EXPECT_TRUE(videoInterface->Close());
    EXPECT_FALSE(window.IsFullScreen());
    EXPECT_TRUE(videoInterface->Close()) << "again, without a mode";
}

TEST_F(DisplayBackEnd, UnlockedFillsAndKeyedBlitsEqualTheLockedResult)
{
    ASSERT_EQ(videoInterface->SetMode(GameRequest()), 0);
    MemSurfaces memory;
    auto sprite = memory.Make(4, 2, NGfxPixelFormat::kRgb565);
    EXPECT_TRUE(sprite->Lock());
    // Row 0 holds the first four values. 0x1F is the key colour; 0x7E0, 0xF800 and 0x20 are the
    // ones that must be drawn.
    const uint32_t spritePixels[] = {0x1F, 0x7E0, 0x1F, 0xF800, 0x1F, 0x1F, 0x20, 0x1F};
    for (int32_t i = 0; i < 8; ++i) {
        sprite->SetColor(spritePixels[i]);
        sprite->PutPixel(i % 4, i / 4);
    }
    sprite->Unlock();
    // The display blit skips the source's key range (blue); the software one
    // the key's own value.
    sprite->SetColorKey(0xFF0000, 0xFFFFFFFF);
    // The key was given as a colour with blue in its high byte and is stored as the native 565
    // value.
    ASSERT_EQ(sprite->GetColorKeyLow(), 0x1Fu);

    NGfxSurface* unlocked = videoInterface->GetPage(0);
    NGfxSurface* locked = videoInterface->GetPage(1);
    auto draw = [&](NGfxSurface* target, uint32_t key) {
        target->SetColor(0x1234);
        // The ground covers columns 0 to 8 and rows 0 to 3, a margin all round the sprite, which
        // lands on columns 2 to 5 and rows 1 and 2.
        target->FillRect(0, 0, 9, 4);
        target->Blit(2, 1, sprite.get(), {0, 0, 4, 2}, static_cast<int32_t>(key));
    };
    draw(unlocked, 0x80000000u);
    EXPECT_TRUE(sprite->Lock());
    EXPECT_TRUE(locked->Lock());
    // This pass names the key in the low bits, 0x1F, the same value the sprite reports as its low
    // key.
    draw(locked, 0x8000001Fu);
    locked->Unlock();
    sprite->Unlock();
    const NGfxRect area{0, 0, 9, 4};
    EXPECT_EQ(PixelProbe(*unlocked).Read(area), PixelProbe(*locked).Read(area));
    // Two equally blank pages would also compare equal, so one skipped and one drawn pixel are
    // checked by value.
    EXPECT_EQ(PixelProbe(*unlocked).At(2, 1), 0x1234u);
    EXPECT_EQ(PixelProbe(*unlocked).At(3, 1), 0x7E0u);

    // Unlike FillRect and Blit, the pixel and line routines need the lock. White appears nowhere
    // in the area, so a stray pixel would show.
    unlocked->SetColor(0xFFFF);
    unlocked->PutPixel(0, 0);
    unlocked->HLine(0, 9, 3);
    unlocked->VLine(8, 0, 4);
    // This pixel holds 0x7E0, so the 0 is a refusal and not its content.
    EXPECT_EQ(unlocked->GetPixel(3, 1), 0u) << "GetPixel answers 0 while unlocked";
    EXPECT_EQ(PixelProbe(*unlocked).Read(area), PixelProbe(*locked).Read(area)) << "no pixel routine drew";
}

TEST_F(DisplayBackEnd, LocksCountOnceAndALostSurfaceLocksNothing)
{
    ASSERT_EQ(videoInterface->SetMode(GameRequest()), 0);
    auto* page = static_cast<NGfxDX6Surface*>(videoInterface->GetBackPage());
    // The count is shared beyond this page, so it is compared with its starting value rather than
    // with 0.
    const int32_t before = NSysDisplayLockCount::Read();
    EXPECT_TRUE(page->Unlock()) << "unlock without lock";
    EXPECT_EQ(page->GetLockCount(), 0);
    EXPECT_TRUE(page->Lock());
    // Locks nest on the page, but only the first adds to the display count, and only the last
    // unlock takes it off again.
    EXPECT_TRUE(page->Lock());
    EXPECT_EQ(NSysDisplayLockCount::Read(), before + 1);
    EXPECT_NE(page->GetDesc().GetMemory(), nullptr);
    // 640 pixels of 2 bytes.
    EXPECT_EQ(page->GetDesc().pitch, 1280);
    page->Unlock();
    page->Unlock();
    EXPECT_EQ(NSysDisplayLockCount::Read(), before);
    EXPECT_EQ(page->GetDesc().GetMemory(), nullptr);
    EXPECT_EQ(page->GetDesc().pitch, 0);

    // While this is on, the surface refuses locks and cannot be restored either.
    page->SimulateLoss(true);
    EXPECT_FALSE(page->Lock());
    EXPECT_EQ(page->GetLockCount(), 0);
    EXPECT_EQ(NSysDisplayLockCount::Read(), before);
    videoInterface->RestoreLostSurfaces();
    EXPECT_TRUE(page->IsLost()) << "its restore fails";
    page->SimulateLoss(false);
    videoInterface->RestoreLostSurfaces();
    EXPECT_FALSE(page->IsLost());
    EXPECT_TRUE(page->Lock());
    page->Unlock();
}

TEST_F(DisplayBackEnd, DrawingOnThePrimaryMarksItUntilPresented)
{
    ASSERT_EQ(videoInterface->SetMode(GameRequest()), 0);
    EXPECT_FALSE(videoInterface->IsPrimaryDirty());
    // No colour was set, so the 0xFFFF expected below is the one a surface starts with.
    videoInterface->GetPrimary()->FillRect(0, 0, 4, 4);
    EXPECT_TRUE(videoInterface->IsPrimaryDirty());
    videoInterface->PresentPrimary();
    EXPECT_FALSE(videoInterface->IsPrimaryDirty());
    EXPECT_EQ(presenters.Last()->PixelAt(0, 0), 0xFFFF);
    // Presents by itself: the frame count reaches 2 with only one call of PresentPrimary.
    videoInterface->PaintPrimaryBlack();
    EXPECT_EQ(presenters.Last()->PixelAt(0, 0), 0);
    EXPECT_EQ(presenters.Last()->FrameCount(), 2);
}

TEST(NGfxDisplayLayout, AnUnknownFormatNameKeeps565)
{
    struct LayoutCase {
        const char* value;
        bool valid;
        PlatDisplay::Layout layout;
    };
    const LayoutCase cases[] = {{"555", true, PlatDisplay::Layout::rgb555},
                                {"565", true, PlatDisplay::Layout::rgb565},
                                {"888", false, PlatDisplay::Layout::rgb565}};
    for (const LayoutCase& c : cases) {
        setenv("RUFKIN_DISPLAY_FORMAT", c.value, 1);
        // Left unset on purpose of the check: ReadLayout has to fill it even when it answers
        // false, as it does for "888".
        PlatDisplay::Layout layout;
        EXPECT_EQ(PlatDisplay::ReadLayout(layout), c.valid) << c.value;
        EXPECT_EQ(layout, c.layout) << c.value;
    }
    // The environment belongs to the whole process, so the last value must not reach other tests.
    unsetenv("RUFKIN_DISPLAY_FORMAT");
}

}  // namespace
