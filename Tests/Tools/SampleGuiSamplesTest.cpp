/*
 * Builds one dialog from the sample park's own files, draws it into a memory page and checks
 * pixels and behaviour. The fixture's set-up writes art, fonts and templates to a temporary
 * folder, makes a desktop and creates the dialog over it, so each test starts from a page drawn
 * once. Input goes through the manager's message queue, and its effects are read back as pixels,
 * as the dialog's recorded commands or as the region last painted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Gfx/NGfxPixelFormat.h"
#include "Gui/NGuiButton.h"
#include "Gui/NGuiDialog.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiRegistry.h"
#include "Plat/PlatWindowMessage.h"
#include "SamplePark/SampleCanvas.h"
#include "SamplePark/SampleFonts.h"
#include "SamplePark/SampleGuiSamples.h"
#include "SamplePark/SampleUiArt.h"
#include "SamplePark/SampleUiFactory.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "Sys/NSysScript.h"

namespace Msg = PlatWindowMessage;

namespace {

// A dialog that keeps the commands its children send it.
class CommandDialog : public NGuiDialog {
public:
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        // Recorded before the base class handles it, and still forwarded, so the dialog behaves as
        // a plain one would.
        if (message == Msg::kCommand)
            commands.push_back(wParam);
        return NGuiDialog::WindowProc(message, wParam, lParam);
    }
    std::vector<uintptr_t> commands;
};

// "SampleButtons" built from the park's own files (its interface art, fonts
// and templates) over a desktop on a 565 memory page.
class SampleGuiSamplesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SampleUiArt::Write(folder.Path()));
        ASSERT_TRUE(SampleFonts::Write(folder.Path()));
        folder.WriteFile(SampleGuiSamples::kFile, SampleGuiSamples::Text());
        ASSERT_TRUE(document.Load(folder.HostPath(SampleGuiSamples::kFile).c_str()));
        factory.SetDisplayFormat(NGfxPixelFormat::kRgb565);
        NGuiRegisterAll();
        manager.SetScreenRect(NGfxRect{0, 0, 640, 480});
        auto* desktop = new NGuiWindow();
        manager.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, 640, 480, NGuiSwp::kNoZOrder);
        desktop->ModifyStyle(0, NGuiStyle::kVisible);
        desktop->SetBorderElements(4, 0x000000, false, 0);
        manager.SetDesktop(desktop);
        // The template document is set for the class, not for one dialog, so it must be in place
        // before CreateFromTemplate and is taken back in TearDown, before the fixture's own
        // document is destroyed.
        NGuiDialog::SetTemplateDocument(&document);
        dialog = new CommandDialog();
        ASSERT_TRUE(dialog->Create(0, 0, 0, 0, 0, 0, nullptr, -1));
        ASSERT_TRUE(dialog->CreateFromTemplate(SampleGuiSamples::kButtons));
        manager.Draw(&page.Surface());
        // One check here covers the whole set-up: a line logged while loading, building or drawing
        // fails every test of the fixture.
        EXPECT_EQ(log.Text(), "");
    }
    void TearDown() override { NGuiDialog::SetTemplateDocument(nullptr); }

    // The id must belong to a child of the dialog, since the result of the lookup is used at once.
    NGfxRect Child(int32_t id) { return manager.GetChildById(dialog, id)->GetScreenRect(); }
    void Post(uint32_t message, int32_t x, int32_t y)
    {
        EXPECT_TRUE(manager.PostMessage(nullptr, message, 1, Msg::PackPoint(x, y)));
        // Posting only queues the message; dispatching here lets a test look at the effects as
        // soon as Post returns.
        manager.DispatchPosted();
    }

    LogCapture log;
    TempFolder folder;
    NSysScript document;
    // Takes its path from folder, so it has to be declared after it. The art is written later, in
    // SetUp.
    SampleUiFactory factory{folder.HostPath("UI")};
    NGuiManager manager;
    CommandDialog* dialog = nullptr;
    SampleCanvas page{640, 480};
};

TEST_F(SampleGuiSamplesTest, ThePanelAndTheCaptionAreDrawnWhereTheTemplatePutsThem)
{
    // The panel covers 100 to 539 across and 80 to 399 down, 440 by 320 pixels, which is centred
    // on the page: (640 - 440) / 2 = 100 and (480 - 320) / 2 = 80. The pixels one step outside
    // both corners are still the desktop's black.
    EXPECT_EQ(page.PixelAt(100, 80), page.Native(SampleUiArt::kLight));
    EXPECT_EQ(page.PixelAt(539, 399), page.Native(SampleUiArt::kDark));
    EXPECT_EQ(page.PixelAt(99, 79), page.Native(0x000000));
    EXPECT_EQ(page.PixelAt(540, 400), page.Native(0x000000));
    // The children lie in the client area, inside the panel's margin.
    EXPECT_EQ(Child(2).left, 100 + 8 + SampleGuiSamples::kTextButtonX);
    EXPECT_EQ(Child(2).top, 80 + 8 + SampleGuiSamples::kTextButtonY);

    // The caption's ink lies in the middle of the OK button and nowhere else
    // on it.
    const NGfxRect button = Child(2);
    const uint32_t ink = page.Native(SampleFonts::kInk);
    // Starts inside out, so the first ink pixel sets all four sides and a button without ink
    // leaves it empty for the check below.
    NGfxRect inked{button.right, button.bottom, button.left, button.top};
    for (int32_t y = button.top; y < button.bottom; ++y) {
        for (int32_t x = button.left; x < button.right; ++x) {
            if (page.PixelAt(x, y) != ink)
                continue;
            inked.left = std::min(inked.left, x);
            inked.top = std::min(inked.top, y);
            // Right and bottom are exclusive, hence the 1 added.
            inked.right = std::max(inked.right, x + 1);
            inked.bottom = std::max(inked.bottom, y + 1);
        }
    }
    ASSERT_FALSE(inked.IsEmpty()) << "no caption";
    const int32_t centreX = (button.left + button.right) / 2, centreY = (button.top + button.bottom) / 2;
    EXPECT_LE(std::abs((inked.left + inked.right) / 2 - centreX), 2);
    EXPECT_LE(std::abs((inked.top + inked.bottom) / 2 - centreY), 4);
    // Ink near both sides of the button would stretch the box and fail here, even if its middle
    // were right.
    EXPECT_LT(inked.Width(), button.Width() / 2);
}

TEST_F(SampleGuiSamplesTest, AClickOnOkTellsTheDialog)
{
    const NGfxRect button = Child(2);
    const int32_t x = button.left + 10, y = button.top + 10;
    Post(Msg::kLeftButtonDown, x, y);
    Post(Msg::kLeftButtonUp, x, y);
    // The command's wParam equals the child's id, here 2 for OK.
    EXPECT_EQ(dialog->commands, std::vector<uintptr_t>{2u});
    // The toggle starts down and rises when clicked.
    auto* toggle = dynamic_cast<NGuiButton*>(manager.GetChildById(dialog, 3));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->GetVisualState(), 2);
    const NGfxRect place = Child(3);
    Post(Msg::kLeftButtonDown, place.left + 10, place.top + 10);
    Post(Msg::kLeftButtonUp, place.left + 10, place.top + 10);
    // The list is not cleared between clicks, so the first command is still in front.
    EXPECT_EQ(dialog->commands, (std::vector<uintptr_t>{2u, 3u}));
    EXPECT_FALSE(toggle->GetToggleState());
}

TEST_F(SampleGuiSamplesTest, HoveringAButtonRepaintsOnlyIt)
{
    const NGfxRect button = Child(1);
    Post(Msg::kMouseMove, button.left + 5, button.top + 5);
    // SetUp has already drawn everything, so this second drawing has only the change made by the
    // hover to paint.
    manager.Draw(&page.Surface());
    NGfxRect painted;
    manager.GetPaintedRegion().GetBounds(painted);
    EXPECT_EQ(painted, button);
}

}  // namespace
