/*
 * Builds a dialog from the generated sample files and works its controls with mouse and character
 * messages, judging the result by the pixels drawn. The fixture writes the files, sets up manager,
 * desktop and dialog, and keeps a page locked for drawing. Tests fetch controls by id, send
 * messages to them, and have the manager draw again before they count ink or compare pictures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gfx/NGfxPixelFormat.h"
#include "Gui/NGuiComboBox.h"
#include "Gui/NGuiDialog.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiListBox.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiRegistry.h"
#include "Gui/NGuiSliderCtrl.h"
#include "Gui/NGuiStaticText.h"
#include "Plat/PlatWindowMessage.h"
#include "SamplePark/SampleFonts.h"
#include "SamplePark/SampleGuiControls.h"
#include "SamplePark/SampleUiArt.h"
#include "SamplePark/SampleUiFactory.h"
#include "Support/GuiPost.h"
#include "Support/LogCapture.h"
#include "Support/MemSurfaces.h"
#include "Support/PixelProbe.h"
#include "Support/TempFolder.h"

namespace {

namespace Msg = PlatWindowMessage;

// The dialog "SampleControls" of a generated park on a 640 x 480 565 page.
class SampleGuiControlsTest : public ::testing::Test {
protected:
    // The order matters: files are written before the document loads them, and the control classes
    // and the template document are in place before the dialog creates its children from the
    // template.
    SampleGuiControlsTest()
    {
        EXPECT_TRUE(SampleFonts::Write(folder.Path()) && SampleUiArt::Write(folder.Path()) &&
                    SampleGuiControls::Write(folder.Path()));
        EXPECT_TRUE(document.Load());
        factory.SetDisplayFormat(NGfxPixelFormat::kRgb565);
        manager.SetScreenRect(NGfxRect{0, 0, 640, 480});
        auto* desktop = new NGuiWindow();
        manager.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, 640, 480, NGuiSwp::kNoZOrder);
        desktop->ModifyStyle(0, NGuiStyle::kVisible);
        manager.SetDesktop(desktop);
        NGuiRegisterAll();
        // The dialog class keeps this pointer beyond a single dialog, while the document belongs
        // to the fixture, so the destructor has to clear it again.
        NGuiDialog::SetTemplateDocument(&document);
        dialog = new NGuiDialog();
        EXPECT_TRUE(dialog->Create(0, NGuiStyle::kVisible, 0, 0, 640, 480, nullptr, 1));
        dialog->CreateFromTemplate(SampleGuiControls::kDialog);
        EXPECT_TRUE(page->Lock());
    }
    ~SampleGuiControlsTest() override
    {
        page->Unlock();
        NGuiDialog::SetTemplateDocument(nullptr);
    }

    template <class Control>
    Control* Child(int32_t id)
    {
        // Gives null both for an unknown id and for a control of another type. The expectation
        // only records the failure, so callers must test the pointer before using it.
        auto* control = dynamic_cast<Control*>(manager.GetChildById(dialog, id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    void Mouse(NGuiWindow* window, uint32_t message, int32_t x, int32_t y) { GuiMouse(manager, window, message, x, y); }
    // Pixels of the fonts' ink (either font) in a screen rectangle.
    int32_t Ink(const NGfxRect& rect)
    {
        // Drawing first makes the count reflect the messages sent so far, without a separate draw
        // in the test.
        manager.Draw(page.get());
        // Converting the ink colours to the page's format lets them be compared directly with the
        // pixels read from it.
        const uint32_t ink = page->ToNative(SampleFonts::kInk);
        const uint32_t highlight = page->ToNative(SampleFonts::kHighlightInk);
        int32_t count = 0;
        for (uint32_t pixel : PixelProbe(*page).Read(rect))
            count += pixel == ink || pixel == highlight;
        return count;
    }
    NGfxRect Row(NGuiWindow* window, int32_t top, int32_t height)
    {
        // Turns a band inside the control into screen coordinates: with the client top at 100, a
        // top of 20 and a height of 10 give 120 to 130.
        const NGfxRect client = window->GetClientScreenRect();
        return NGfxRect{client.left, client.top + top, client.right, client.top + top + height};
    }

    // Members are built in this order, and the document and the factory take their paths from the
    // folder, so it must stay first.
    TempFolder folder;
    SampleGuiDocument document{folder.Path()};
    SampleUiFactory factory{folder.Path() + "/UI"};
    NGuiManager manager;
    MemSurfaces surfaces;
    MemSurfaces::Surface page = surfaces.Make(640, 480, NGfxPixelFormat::kRgb565);
    NGuiDialog* dialog = nullptr;
};

TEST_F(SampleGuiControlsTest, EveryControlBuilds)
{
    LogCapture log;
    EXPECT_EQ(SampleGuiControls::Check(folder.Path()), std::vector<std::string>{});
    EXPECT_EQ(log.Text(), "");
}

TEST_F(SampleGuiControlsTest, TextsAndListShowTheirLines)
{
    auto* label = Child<NGuiStaticText>(1);
    auto* file = Child<NGuiStaticText>(2);
    auto* list = Child<NGuiListBox>(5);
    ASSERT_TRUE(label && file && list);
    EXPECT_EQ(label->GetLineCount(), 2);
    ASSERT_EQ(file->GetLineCount(), 3);
    const int32_t line = file->GetTextBlock().GetLineHeight();
    // Checking each line's band separately catches a missing line that a count over the whole
    // control would hide.
    for (int32_t row = 0; row < 3; ++row)
        EXPECT_GT(Ink(Row(file, row * line, line)), 0) << row;
    const int32_t item = list->GetItemHeight();
    ASSERT_GT(item, 0);
    for (int32_t row = 0; row < 8; ++row)
        EXPECT_GT(Ink(Row(list, row * item, item)), 0) << row;
}

TEST_F(SampleGuiControlsTest, TypingPutsInkInTheEdit)
{
    auto* edit = Child<NGuiEdit>(3);
    ASSERT_NE(edit, nullptr);
    const NGfxRect client = edit->GetClientScreenRect();
    // The field must start without ink, or the count after typing would prove nothing.
    EXPECT_EQ(Ink(client), 0);
    Mouse(edit, Msg::kLeftButtonDown, 2, 2);
    GuiPost(manager, edit, Msg::kChar, 'H', 1);
    GuiPost(manager, edit, Msg::kChar, 'i', 1);
    EXPECT_GT(Ink(client), 0);
}

TEST_F(SampleGuiControlsTest, DraggingTheThumbMovesItsPixels)
{
    auto* slider = Child<NGuiSliderCtrl>(4);
    ASSERT_NE(slider, nullptr);
    manager.Draw(page.get());
    const NGfxRect thumb = slider->ThumbRect();
    NGfxRect before = thumb;
    // Converts in place, so a copy is used; the thumb itself stays in client coordinates for the
    // mouse messages and the comparison below.
    slider->ClientToScreen(before);
    const std::vector<uint32_t> picture = PixelProbe(*page).Read(before);
    // The press lands 2 pixels inside the thumb and the move ends at 42, a drag of 40 pixels,
    // which the thumb must follow to within one.
    Mouse(slider, Msg::kLeftButtonDown, thumb.left + 2, thumb.top + 2);
    Mouse(slider, Msg::kMouseMove, thumb.left + 42, thumb.top + 2);
    Mouse(slider, Msg::kLeftButtonUp, thumb.left + 42, thumb.top + 2);
    EXPECT_GT(slider->GetPos(), 50);
    manager.Draw(page.get());
    NGfxRect after = slider->ThumbRect();
    EXPECT_NEAR(after.left - thumb.left, 40, 1);
    slider->ClientToScreen(after);
    // The same picture must be found at the new place and no longer at the old one, so a thumb
    // that was drawn twice or not erased fails.
    EXPECT_TRUE(PixelProbe(*page).Holds(after, picture));
    EXPECT_FALSE(PixelProbe(*page).Holds(before, picture));
}

TEST_F(SampleGuiControlsTest, ComboChoosesFromItsList)
{
    auto* combo = Child<NGuiComboBox>(6);
    ASSERT_NE(combo, nullptr);
    NSysString text;
    combo->GetEdit()->GetText(text);
    EXPECT_EQ(text, "Easy");
    Mouse(combo->GetEdit(), Msg::kLeftButtonDown, 3, 3);
    // Pressing on the edit part opens the list; the test stops here if it did not, since the steps
    // below need it open.
    ASSERT_TRUE(combo->GetDroppedState());
    NGuiListBox* list = combo->GetListBox();
    const int32_t item = list->GetItemHeight();
    EXPECT_GT(Ink(Row(list, 2 * item, item)), 0);
    // Aims 2 pixels into the third row: with rows 16 high, y is 34, inside 32 to 48. Releasing
    // there chooses the row, closes the list and puts its text into the edit.
    Mouse(list, Msg::kMouseMove, 5, 2 * item + 2);
    Mouse(list, Msg::kLeftButtonUp, 5, 2 * item + 2);
    EXPECT_FALSE(combo->GetDroppedState());
    combo->GetEdit()->GetText(text);
    EXPECT_EQ(text, "Hard");
    EXPECT_GT(Ink(combo->GetEdit()->GetClientScreenRect()), 0);
}

}  // namespace
