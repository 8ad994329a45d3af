/*
 * Drives a list box through messages, keys and mouse input, and compares the answers, the
 * selection, the top item, the texts drawn and what the parent dialog recorded. List builds a box
 * from a template and empties the dialog's record, so a test sees only the notices its own steps
 * cause, which Commands can spell out. The height divided by the 10 pixels of a row gives the rows
 * of a page, on which the paging and hit-test numbers rest.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "Gui/NGuiListBox.h"
#include "Gui/NGuiScanCode.h"
#include "Gui/NGuiTextBuffer.h"

namespace {

namespace Msg = PlatWindowMessage;
namespace Lb = NGuiListBoxMessage;
namespace Key = NGuiScanCode;

class ListBoxTest : public ControlFixture {
protected:
    // Id 5, rows of 10 pixels.
    NGuiListBox* List(int32_t height, int32_t items, const std::string& more = "")
    {
        // Three items give "item0", "item1", "item2", and none leaves the braces empty. The text
        // in more lands behind the closing brace of Strings, so it has to start with a comma.
        std::string strings;
        for (int32_t i = 0; i < items; ++i)
            strings += (i ? ", \"item" : "\"item") + std::to_string(i) + "\"";
        auto* list = Build<NGuiListBox>("ListBox = { Style = VIS, ID = 5, Font = \"Body\", HighlightFont = \"Hi\", "
                                        "Rect = {0, 0, 100, " +
                                        std::to_string(height) + "}, Strings = {" + strings + "}" + more + " }");
        dialog->Take();
        return list;
    }
    // A negative answer means that there is no such item; the marker keeps that apart from an item
    // whose text is empty.
    std::string Text(NGuiListBox* list, int32_t index)
    {
        char buffer[32] = {};
        return list->GetText(index, buffer, sizeof buffer) >= 0 ? buffer : "<none>";
    }
    // Repeats one entry in the form the dialog records: Commands(1, 2) is "command 5 1" twice.
    std::vector<std::string> Commands(int32_t code, size_t count)
    {
        return std::vector<std::string>(count, "command 5 " + std::to_string(code));
    }
};

TEST_F(ListBoxTest, Messages)
{
    NGuiListBox* list = List(40, 0);
    ASSERT_NE(list, nullptr);
    const auto s = [](const char* text) { return reinterpret_cast<intptr_t>(text); };
    struct Step {
        const char* name;
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        intptr_t answer;
    };
    // The steps share one list, so each answer rests on the rows above it. The adds and the insert
    // make a, b, c; index 3 equals the count and is refused; deleting item 0 answers the two that
    // remain; the last insert leaves first, b, c.
    const Step steps[] = {
        {"add to an empty list", Lb::kAddString, 0, s("b"), 0},
        {"add a second", Lb::kAddString, 0, s("c"), 1},
        {"insert at 0", Lb::kInsertString, 0, s("a"), 0},
        {"insert at the count", Lb::kInsertString, 3, s("d"), -1},
        {"count", Lb::kGetCount, 0, 0, 3},
        {"delete item 0", Lb::kDeleteString, 0, 0, 2},
        {"delete outside", Lb::kDeleteString, 2, 0, -1},
        {"insert at 0 again", Lb::kInsertString, 0, s("first"), 0},
        {"text length", Lb::kGetTextLen, 0, 0, 5},
        {"set selection outside is not checked", Lb::kSetCurSel, 9, 0, 9},
        {"data", Lb::kSetItemData, 1, 77, 0},
        {"data back", Lb::kGetItemData, 1, 0, 77},
        {"data outside", Lb::kGetItemData, 3, 0, -1},
        {"finding is not supported", Lb::kFindString, 0, s("b"), -1},
        {"no multiple selection", Lb::kGetSelCount, 0, 0, -1},
        {"item height of the font", Lb::kGetItemHeight, 0, 0, 10},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(manager.SendMessage(list, step.message, step.wParam, step.lParam), step.answer);
    }
    EXPECT_EQ(Text(list, 0), "first");
    EXPECT_EQ(Text(list, 1), "b");
    EXPECT_EQ(Text(list, 3), "<none>");
    // The copy stops at the record's size, terminated.
    char bytes[4] = {'x', 'x', 'x', 'x'};
    // Four bytes hold three characters and the terminator, and the answer 3 counts the characters
    // alone. The x filling would show a terminator that was not written.
    NGuiTextBuffer small{bytes, sizeof bytes};
    EXPECT_EQ(manager.SendMessage(list, Lb::kGetText, 0, reinterpret_cast<intptr_t>(&small)), 3);
    EXPECT_STREQ(bytes, "fir");
    // Nothing is drawn for a current item outside the list.
    manager.Draw(page.get());
    // The selection is still 9 from the table while the list has three items. The current row is
    // drawn in Hi, so an empty record means that no row was highlighted.
    EXPECT_EQ(fonts.Font("Hi")->calls, std::vector<FakeFont::Call>{});
}

TEST_F(ListBoxTest, ItemFromPoint)
{
    NGuiListBox* list = List(40, 3);
    ASSERT_NE(list, nullptr);
    struct Case {
        const char* name;
        intptr_t lParam;
        intptr_t answer;
    };
    // The row is held to the items that exist: y 15 is row 1, while y 35 would be row 3 and
    // answers 2. A point outside the client still gets the nearest row, with kOutside added as a
    // flag. The last case passes a negative lParam, which must not turn into a negative row.
    const Case cases[] = {
        {"second row", Msg::PackPoint(5, 15), 1},
        {"below the last item", Msg::PackPoint(5, 35), 2},
        {"the bottom edge is inside", Msg::PackPoint(100, 40), 2},
        {"left of the client", Msg::PackPoint(-3, 5), 0 | Lb::kOutside},
        {"below the client", Msg::PackPoint(5, 41), 2 | Lb::kOutside},
        {"negative", static_cast<int32_t>(0x80000005u), Lb::kOutside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager.SendMessage(list, Lb::kItemFromPoint, 0, c.lParam), c.answer);
    }
    // With item 1 at the top, y 15 falls on the second visible row, which is now item 2.
    manager.SendMessage(list, Lb::kSetTopIndex, 1, 0);
    EXPECT_EQ(manager.SendMessage(list, Lb::kItemFromPoint, 0, Msg::PackPoint(5, 15)), 2);
}

// Without a font there are no rows: no division, nothing under a point,
// nothing drawn, and keys move as if one row showed.
TEST_F(ListBoxTest, WithoutAFontThereAreNoRows)
{
    // Made in code and not by List, whose template names the fonts.
    auto* list = new NGuiListBox();
    ASSERT_TRUE(list->Create(0, NGuiStyle::kVisible, 0, 0, 100, 40, dialog, 5));
    for (const char* text : {"a", "b", "c"})
        list->AddString(text);
    EXPECT_EQ(manager.SendMessage(list, Lb::kItemFromPoint, 0, Msg::PackPoint(5, 15)), Lb::kOutside);
    list->SetCurSel(2);
    list->SetTopIndex(2);
    // A repeat count of 5 from item 2 reaches item 0 after two steps, and the other three must not
    // carry the selection below it.
    Key(list, Msg::kKeyDown, Key::kUp, 5);
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_EQ(list->GetCurSel(), 0);
    Mouse(list, Msg::kLeftButtonDown, 5, 5);
    Mouse(list, Msg::kLeftButtonUp, 5, 5);
    manager.Draw(page.get());
    EXPECT_EQ(list->GetCurSel(), 0);
}

TEST_F(ListBoxTest, KeysSelectThroughSetCurSel)
{
    NGuiListBox* five = List(50, 8);
    ASSERT_NE(five, nullptr);
    five->SetCurSel(0);
    dialog->Take();
    // The repeats are taken one item at a time, each with its own notice: from 0 to 3 makes three
    // commands with code 1.
    Key(five, Msg::kKeyDown, Key::kDown, 3);
    EXPECT_EQ(five->GetCurSel(), 3);
    EXPECT_EQ(dialog->Take(), Commands(1, 3));

    struct Case {
        const char* name;
        uintptr_t key;
        int32_t top;
        int32_t current;
        int32_t newTop;
        int32_t newCurrent;
    };
    // Ten items, four rows.
    const Case cases[] = {
        {"page down from inside the page", Key::kPageDown, 0, 1, 0, 3},
        {"page down from the last row", Key::kPageDown, 0, 3, 3, 6},
        {"page down near the end", Key::kPageDown, 5, 8, 6, 9},
        {"page up from the first row", Key::kPageUp, 5, 5, 2, 2},
        {"down past the last row", Key::kDown, 0, 3, 1, 4},
        {"up past the top", Key::kUp, 4, 4, 3, 3},
        {"end", Key::kEnd, 0, 2, 6, 9},
        {"home", Key::kHome, 6, 9, 0, 0},
    };
    NGuiListBox* list = List(40, 10);
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->SetTopIndex(c.top);
        list->SetCurSel(c.current);
        // Drops whatever the setup reported, so that the one command expected below comes from the
        // key.
        dialog->Take();
        Key(list, Msg::kKeyDown, c.key);
        EXPECT_EQ(list->GetTopIndex(), c.newTop);
        EXPECT_EQ(list->GetCurSel(), c.newCurrent);
        EXPECT_EQ(dialog->Take(), Commands(1, 1));
    }
    // Enter ends with the same notify, code 3, as a mouse release in the next test.
    Key(list, Msg::kKeyDown, Key::kEnter);
    EXPECT_EQ(dialog->Take(), (std::vector<std::string>{"command 5 6", "notify 5 3"}));
}

TEST_F(ListBoxTest, PressDragAndReleaseChoose)
{
    NGuiListBox* list = List(40, 4);
    ASSERT_NE(list, nullptr);
    Mouse(list, Msg::kLeftButtonDown, 5, 5);
    EXPECT_EQ(manager.GetCapture(), list);
    EXPECT_EQ(manager.GetFocus(), list);
    Mouse(list, Msg::kMouseMove, 5, 25);
    EXPECT_EQ(list->GetCurSel(), 2);
    Mouse(list, Msg::kLeftButtonUp, 5, 25);
    EXPECT_EQ(manager.GetCapture(), nullptr);
    // The record is read once for the whole gesture, so the order across press, drag and release
    // is checked too.
    EXPECT_EQ(dialog->Take(),
              (std::vector<std::string>{"command 5 1", "notify 5 6", "command 5 4", "command 5 1", "notify 5 3"}));
    // The owner's answer 1 hands the list the capture.
    dialog->notifyAnswer = 1;
    // This release has no press before it and still picks the row under the pointer: y 15 is item
    // 1, drawn below at y 10.
    Mouse(list, Msg::kLeftButtonUp, 5, 15);
    EXPECT_EQ(manager.GetCapture(), list);
    manager.Draw(page.get());
    EXPECT_EQ(fonts.Font("Hi")->calls, (std::vector<FakeFont::Call>{{"item1", 0, 10}}));
    // Rows follow the window's alignment across.
    for (const auto& [alignment, x] : {std::pair{1, 30}, std::pair{2, 60}, std::pair{7, 0}}) {
        // The caption is 40 wide in a client of 100, so alignment 1 centres it at (100 - 40) / 2 =
        // 30 and alignment 2 puts it at 100 - 40 = 60. The value 7 falls back to the left edge.
        // Invalidating makes sure that Draw has something to paint.
        list->SetAlignmentX(alignment);
        list->Invalidate();
        manager.Draw(page.get());
        EXPECT_EQ(fonts.Font("Hi")->calls.back(), (FakeFont::Call{"item1", x, 10}));
    }
}

TEST_F(ListBoxTest, OwnerDrawCopiesAreFreedAndDataNeedRoom)
{
    NGuiListBox* list = List(40, 0, ", Style = 0x10");
    ASSERT_NE(list, nullptr);
    // Templates give the style after creation: set it as code would.
    list->ModifyStyle(NGuiListBox::kHasStrings, NGuiListBox::kOwnerDrawFixed);
    list->AddString("copied");
    manager.SendMessage(list, Lb::kSetItemData, 0, 0x1234);
    intptr_t datum = 0;
    // With kHasStrings off, kGetText hands out the bytes of the item's datum instead of its text,
    // so the buffer is a whole intptr_t.
    NGuiTextBuffer whole{reinterpret_cast<char*>(&datum), sizeof datum};
    EXPECT_EQ(manager.SendMessage(list, Lb::kGetText, 0, reinterpret_cast<intptr_t>(&whole)), intptr_t(sizeof datum));
    EXPECT_EQ(datum, 0x1234);
    char four[4] = {};
    // A text is cut to fit, but a datum is refused whole: four bytes are too few for the eight of
    // a 64-bit intptr_t.
    NGuiTextBuffer small{four, sizeof four};
    EXPECT_EQ(manager.SendMessage(list, Lb::kGetText, 0, reinterpret_cast<intptr_t>(&small)), -1);
    // The length is the datum's size and not the six characters of "copied".
    EXPECT_EQ(manager.SendMessage(list, Lb::kGetTextLen, 0, 0), intptr_t(sizeof datum));
}

}  // namespace
