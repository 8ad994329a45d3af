/*
 * Drives a combo box made from a template through opening, choosing, message forwarding and
 * import. The combo box owns an edit and a list box, and the tests send mouse input to those
 * children while reading the results from the combo box and from the notices its dialog recorded.
 * Import is also called directly on bare combo boxes, because building through the dialog does not
 * hand back its result.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "Gui/NGuiComboBox.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiListBox.h"

namespace {

namespace Msg = PlatWindowMessage;
namespace Cb = NGuiComboMessage;

class ComboBoxTest : public ControlFixture {
protected:
    // Id 2: an edit 100 x 12 over a list of three rows of 10 pixels.
    NGuiComboBox* Combo(const std::string& more = "Select = 0")
    {
        // The extra attributes come last and replace the default Select, so a caller that passes
        // others must name Select itself if it wants one.
        auto* combo = Build<NGuiComboBox>("ComboBox = { Style = VIS | 4, ID = 2, Rect = {10, 10, 110, 22}, "
                                          "Font = \"Body\", HighlightFont = \"Hi\", TotalHeight = 30, "
                                          "Strings = {\"red\", \"green\", \"blue\"}, " +
                                          more + " }");
        // Discards the notices sent while building, so a test sees only those it causes.
        dialog->Take();
        return combo;
    }
    std::string EditText(NGuiComboBox* combo)
    {
        NSysString text;
        combo->GetEdit()->GetText(text);
        return static_cast<const char*>(text);
    }
};

TEST_F(ComboBoxTest, DropDownListClickShowsAndReleaseChooses)
{
    NGuiComboBox* combo = Combo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(EditText(combo), "red");
    EXPECT_FALSE(combo->GetDroppedState());

    // Pressing the button on the edit opens the list and moves both capture and focus to the list
    // box, which is why the next mouse messages go there.
    Mouse(combo->GetEdit(), Msg::kLeftButtonDown, 5, 5);
    EXPECT_TRUE(combo->GetDroppedState());
    EXPECT_EQ(manager.GetCapture(), combo->GetListBox());
    EXPECT_EQ(manager.GetFocus(), combo->GetListBox());
    EXPECT_EQ(dialog->Take(), (std::vector<std::string>{"command 2 3", "command 2 7"}));

    // With rows of 10 pixels, y = 25 lies in the third row, index 2, which is "blue".
    Mouse(combo->GetListBox(), Msg::kMouseMove, 5, 25);
    Mouse(combo->GetListBox(), Msg::kLeftButtonUp, 5, 25);
    EXPECT_EQ(EditText(combo), "blue");
    EXPECT_FALSE(combo->GetDroppedState());
    EXPECT_EQ(manager.GetCapture(), nullptr);
    EXPECT_EQ(manager.GetFocus(), combo->GetEdit());
    EXPECT_EQ(dialog->Take(), (std::vector<std::string>{"command 2 1", "command 2 9", "command 2 8"}));
    // The list's height went back.
    EXPECT_EQ(combo->GetWindowRect().Height(), 12);
}

TEST_F(ComboBoxTest, MessagesReachTheChildren)
{
    NGuiComboBox* combo = Combo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 3);
    char buffer[4];
    // Four bytes hold three characters and the closing zero, so "green" is cut to "gre" and the
    // answer is the copied length. GetLBTextLen still reports all 5.
    EXPECT_EQ(combo->GetLBText(1, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "gre");
    EXPECT_EQ(combo->GetLBTextLen(1), 5);
    // An index past the items empties the edit.
    EXPECT_EQ(combo->SetCurSel(5), 5);
    EXPECT_EQ(EditText(combo), "");
    // The limit set on the combo box is read back from its edit, which shows that the message was
    // passed on.
    EXPECT_EQ(manager.SendMessage(combo, Cb::kLimitText, 3, 0), 0);
    EXPECT_EQ(manager.SendMessage(combo->GetEdit(), NGuiEditMessage::kGetLimitText, 0, 0), 3);
    EXPECT_EQ(manager.SendMessage(combo, Cb::kDir, 0, 0), -1);
    NGfxRect dropped;
    manager.SendMessage(combo, Cb::kGetDroppedControlRect, 0, reinterpret_cast<intptr_t>(&dropped));
    // The list opens directly below the edit, which is 12 pixels high.
    EXPECT_EQ(dropped.top, combo->GetClientScreenRect().top + 12);
}

TEST_F(ComboBoxTest, ImportSelectsAndNeedsEveryStateElement)
{
    // Index 7 is past the three strings, so import falls back to the first. SetCurSel differs: it
    // empties the edit for such an index.
    NGuiComboBox* outside = Combo("Select = 7");
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->GetCurSel(), 0);
    EXPECT_EQ(EditText(outside), "red");
    auto* whole = new NGuiComboBox();
    ASSERT_TRUE(whole->Create(0, 0, 0, 0, 0, 0, dialog, -1));
    // The template has to be read before the next Combo call, because Build clears the document.
    EXPECT_TRUE(whole->Import(*document.GetRoot().FindChild("Dlg")->ChildAt(0)));

    // One state element that cannot be made fails the whole import, yet the dialog still keeps the
    // combo box as its child.
    NGuiComboBox* missing = Combo("BackgroundElement = {{2, {\"NoSuchElement\"}}}");
    ASSERT_NE(missing, nullptr);
    auto* fresh = new NGuiComboBox();
    ASSERT_TRUE(fresh->Create(0, 0, 0, 0, 0, 0, dialog, -1));
    EXPECT_FALSE(fresh->Import(*document.GetRoot().FindChild("Dlg")->ChildAt(0)));

    // A Select of the wrong type fails the import, unlike a number out of range. The list box
    // exists even so.
    NGuiComboBox* wrongSelect = Combo("Select = \"one\"");
    ASSERT_NE(wrongSelect, nullptr);
    auto* other = new NGuiComboBox();
    ASSERT_TRUE(other->Create(0, 0, 0, 0, 0, 0, dialog, -1));
    EXPECT_FALSE(other->Import(*document.GetRoot().FindChild("Dlg")->ChildAt(0)));
    EXPECT_NE(other->GetListBox(), nullptr);
}

}  // namespace
