/*
 * Exercises the edit control through the input a user would give it: clicks, typed characters,
 * caret keys and Alt codes. Results are read from the control's text and caret position, from the
 * notices its dialog recorded, from the strings the fake font was asked to draw and, for the
 * caret, from pixels. The fake clock drives blinking, and a replaceable query stands in for the
 * Alt key. Glyphs advance 8 pixels and text rows lie 11 pixels apart, which the coordinates in the
 * tests rely on.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "Gui/NGuiAltKey.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiScanCode.h"
#include "Gui/NGuiTextBuffer.h"

namespace {

namespace Msg = PlatWindowMessage;
namespace Key = NGuiScanCode;

// Lives outside the fixture so that the query, which captures nothing, can read it. It outlasts
// each test, so the constructor resets it.
bool s_altDown = false;

class EditTest : public ControlFixture {
protected:
    EditTest()
    {
        s_altDown = false;
        NGuiSetAltKeyQuery([] { return s_altDown; });
    }
    ~EditTest() override { NGuiSetAltKeyQuery(nullptr); }

    // Id 3, in the fake font, with a one-pixel caret.
    NGuiEdit* Edit(const std::string& more, const char* style = "0")
    {
        // The style is pasted into the template as text, so "0" adds no flag.
        auto* edit = Build<NGuiEdit>("Edit = { Style = VIS | TAB | " + std::string(style) +
                                     ", ID = 3, Font = \"Body\", CaretElement = "
                                     "{\"CaretSolidRectangle\", {FillColor = {255, 255, 255}}}, " +
                                     more + " }");
        // Discards the notices sent while building the edit.
        dialog->Take();
        return edit;
    }
    // A single-line edit 100 pixels wide that took the focus by a click,
    // the text typed into it, drawn.
    NGuiEdit* TypedInto(std::string_view text)
    {
        NGuiEdit* edit = Edit("MaxChars = 40, Rect = {0, 0, 100, 12}");
        if (edit) {
            // The click gives the edit the focus before any text arrives.
            Mouse(edit, Msg::kLeftButtonDown, 1, 1);
            Type(edit, text);
            manager.Draw(page.get());
        }
        return edit;
    }
    void Type(NGuiEdit* edit, std::string_view text)
    {
        // The cast keeps characters above 127 positive: '\xE9' is sent as 233 and not as a
        // sign-extended value.
        for (char c : text)
            Post(edit, Msg::kChar, static_cast<unsigned char>(c), 1);
    }
    std::string Text(NGuiEdit* edit)
    {
        NSysString text;
        edit->GetText(text);
        return static_cast<const char*>(text);
    }
    // Searches every call since the fixture began, because the list is not cleared in these tests.
    // LastDrawn looks only at the newest call.
    bool Drew(const std::string& text)
    {
        const auto& calls = fonts.Font("Body")->calls;
        return std::any_of(calls.begin(), calls.end(), [&](const FakeFont::Call& call) { return call.text == text; });
    }
    std::string LastDrawn() { return fonts.Font("Body")->calls.empty() ? "" : fonts.Font("Body")->calls.back().text; }
};

TEST_F(EditTest, MaxCharsTakesThatManyAndRefusesTheNext)
{
    NGuiEdit* edit = Edit("MaxChars = 5");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Text(edit), "");
    // Six keys give six notices: index 4 belongs to "e", the last character taken, and index 5 to
    // the refused "f".
    Type(edit, "abcdef");
    EXPECT_EQ(Text(edit), "abcde");
    const std::vector<std::string> notices = dialog->Take();
    ASSERT_EQ(notices.size(), 6u);
    EXPECT_EQ(notices[4], "command 3 768");
    EXPECT_EQ(notices[5], "command 3 1281");
    // A client width of 0 took room for five glyphs and their spacing.
    EXPECT_EQ(edit->GetClientSize(), (NGfxRect{0, 0, 45, 10}));
}

// The digits typed on the keypad while Alt is held form a decimal number, and releasing Alt enters
// it as one character. The digits 2, 3, 3 give 233, which is 0xE9. Only the low eight bits count,
// so 300 becomes 300 - 256 = 44, a comma. Without Alt the digit keys enter nothing.
TEST_F(EditTest, AltAndKeypadDigitsEnterACode)
{
    struct Case {
        const char* name;
        bool alt;
        std::vector<uintptr_t> keys;
        std::string text;
    };
    const Case cases[] = {
        {"233", true, {Key::kPad2, Key::kPad3, Key::kPad3}, "\xE9"},
        {"300 wraps to 44", true, {Key::kPad3, Key::kPad0, Key::kPad0}, ","},
        {"digits without Alt", false, {Key::kPad6, Key::kPad5}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NGuiEdit* edit = Edit("MaxChars = 10");
        ASSERT_NE(edit, nullptr);
        s_altDown = c.alt;
        for (uintptr_t key : c.keys)
            Key(edit, Msg::kKeyDown, key);
        // Alt already reads as up when its key-up message arrives, so the code must be complete
        // from the digits alone.
        s_altDown = false;
        // The case whose name begins with 3 ends with the right Alt key and the others with the
        // left, so both keys are covered.
        Key(edit, Msg::kKeyUp, c.name[0] == '3' ? Key::kRightAlt : Key::kLeftAlt);
        EXPECT_EQ(Text(edit), c.text);
    }
    // Typed normally, characters outside 32-125 are ignored.
    NGuiEdit* edit = Edit("MaxChars = 10");
    ASSERT_NE(edit, nullptr);
    // These are the codes 126, 127, 9 and 33, of which only the last is in the range.
    Type(edit, "~\x7F\t!");
    EXPECT_EQ(Text(edit), "!");
}

TEST_F(EditTest, SingleLineScrollsByTenCharactersButPasswordsNever)
{
    // Twelve glyphs take 96 of the 100 pixels and still fit. The thirteenth needs 104, so the view
    // moves on by ten characters and only "klm" is drawn.
    NGuiEdit* edit = TypedInto("abcdefghijkl");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetFirstVisible(), 0);
    Type(edit, "m");
    manager.Draw(page.get());
    EXPECT_EQ(edit->GetFirstVisible(), 10);
    EXPECT_EQ(LastDrawn(), "klm");
    // A click counts from the first visible character.
    Mouse(edit, Msg::kLeftButtonDown, 12, 4);
    // An x of 12 is one and a half glyphs in and lands on column 2, which with the ten hidden
    // characters makes 12.
    EXPECT_EQ(edit->GetCaretColumn(), 12);
    // Home brings the caret to column 0, so the view has to return to the start.
    Key(edit, Msg::kKeyDown, Key::kHome);
    manager.Draw(page.get());
    EXPECT_EQ(LastDrawn(), "abcdefghijklm");

    NGuiEdit* password = Edit("MaxChars = 40, Rect = {0, 20, 100, 32}");
    ASSERT_NE(password, nullptr);
    manager.SendMessage(password, NGuiEditMessage::kSetPasswordChar, '*', 0);
    Mouse(password, Msg::kLeftButtonDown, 1, 1);
    Type(password, "secret words");
    manager.Draw(page.get());
    // The first edit is drawn in the same font, so the whole list is searched and not just its
    // last call. The space is masked like the letters, while the stored text stays readable.
    EXPECT_TRUE(Drew("************"));
    EXPECT_EQ(password->GetFirstVisible(), 0);
    EXPECT_EQ(Text(password), "secret words");
}

// An edit that scrolled and then shows its text from the start again takes
// a click at the character drawn under it, and the text stays in place.
TEST_F(EditTest, AClickCountsFromTheFirstCharacterShown)
{
    // Each case alters a scrolled edit in one way that makes it show its text from the start
    // again.
    struct Case {
        const char* name;
        void (*change)(NGuiManager&, NGuiEdit*);
        const char* shown;
    };
    const Case cases[] = {
        {"focus moved away", [](NGuiManager& gui, NGuiEdit*) { gui.SetFocus(nullptr); }, "abcdefghijklm"},
        {"read-only", [](NGuiManager&, NGuiEdit* edit) { edit->SetReadOnly(true); }, "abcdefghijklm"},
        {"password",
         [](NGuiManager& gui, NGuiEdit* edit) { gui.SendMessage(edit, NGuiEditMessage::kSetPasswordChar, '*', 0); },
         "*************"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NGuiEdit* edit = TypedInto("abcdefghijklm");
        ASSERT_NE(edit, nullptr);
        // The case means nothing unless the edit really has scrolled first.
        ASSERT_EQ(edit->GetFirstVisible(), 10);
        c.change(manager, edit);
        // The read-only and password messages do not repaint by themselves.
        edit->Invalidate();
        manager.Draw(page.get());
        EXPECT_EQ(LastDrawn(), c.shown);
        Mouse(edit, Msg::kLeftButtonDown, 12, 4);
        // The same click gave column 12 on a scrolled edit. Here the text is shown from its first
        // character, so it gives 2.
        EXPECT_EQ(edit->GetCaretColumn(), 2);
        manager.Draw(page.get());
        EXPECT_EQ(LastDrawn(), c.shown);
        // The edits of all cases share one rectangle and one font, so one left behind would go on
        // drawing and could confuse LastDrawn.
        manager.DestroyNow(edit);
    }
}

TEST_F(EditTest, EnterAndBackspace)
{
    NGuiEdit* single = Edit("MaxChars = 10, Text = \"ab\"");
    ASSERT_NE(single, nullptr);
    // In a single-line edit Enter only sends a notice and leaves the text alone.
    Key(single, Msg::kKeyDown, Key::kEnter);
    EXPECT_EQ(dialog->Take(), std::vector<std::string>{"command 3 4096"});
    EXPECT_EQ(Text(single), "ab");

    NGuiEdit* multi = Edit("MaxChars = 20, Rect = {0, 20, 200, 70}", "4");
    ASSERT_NE(multi, nullptr);
    multi->SetText("ab\ncd");
    EXPECT_EQ(multi->GetLineCount(), 2);
    // SetText leaves the caret in the last line, so Home stops before "cd". Backspace there
    // removes the line break and leaves the caret at column 2, where the two lines met. Enter then
    // splits the text at the same place.
    Key(multi, Msg::kKeyDown, Key::kHome);
    Key(multi, Msg::kKeyDown, Key::kBackspace);
    EXPECT_EQ(Text(multi), "abcd");
    EXPECT_EQ(multi->GetLineCount(), 1);
    EXPECT_EQ(multi->GetCaretColumn(), 2);
    Key(multi, Msg::kKeyDown, Key::kEnter);
    EXPECT_EQ(Text(multi), "ab\ncd");
    EXPECT_EQ(multi->GetCaretLine(), 1);
    EXPECT_EQ(multi->GetCaretColumn(), 0);
}

// Left and right cross line breaks, while up and down keep the column but cut it to the length of
// the new line: column 4 of "fghi" becomes 2 in "de". Up on the first line goes to the start of
// the text, and down on the last line goes to its end.
TEST_F(EditTest, CaretKeysInAMultiLineEdit)
{
    NGuiEdit* edit = Edit("MaxChars = 20, Rect = {0, 0, 200, 60}", "4");
    ASSERT_NE(edit, nullptr);
    edit->SetText("abc\nde\nfghi");
    struct Case {
        const char* name;
        int32_t line;
        int32_t column;
        uintptr_t key;
        int32_t newLine;
        int32_t newColumn;
    };
    const Case cases[] = {
        {"left at a line start", 1, 0, Key::kLeft, 0, 3},
        {"right at a line end", 0, 3, Key::kRight, 1, 0},
        {"right at the text's end", 2, 4, Key::kRight, 2, 4},
        {"up to a shorter line", 2, 4, Key::kUp, 1, 2},
        {"up on the first line", 0, 2, Key::kUp, 0, 0},
        {"down to a shorter line", 0, 3, Key::kDown, 1, 2},
        {"down on the last line", 2, 1, Key::kDown, 2, 4},
        {"end", 1, 0, Key::kEnd, 1, 2},
        {"home", 2, 3, Key::kHome, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Left of the client a click puts the caret at the row's start.
        Mouse(edit, Msg::kLeftButtonDown, -1, c.line * 11 + 2);
        for (int32_t i = 0; i < c.column; ++i)
            Key(edit, Msg::kKeyDown, Key::kRight);
        // A wrong starting position ends the test here, so a later failure can only come from the
        // key under test.
        ASSERT_EQ(edit->GetCaretLine(), c.line);
        ASSERT_EQ(edit->GetCaretColumn(), c.column);
        Key(edit, Msg::kKeyDown, c.key);
        EXPECT_EQ(edit->GetCaretLine(), c.newLine);
        EXPECT_EQ(edit->GetCaretColumn(), c.newColumn);
    }
    // Below the last line a click goes to the text's end.
    Mouse(edit, Msg::kLeftButtonDown, 5, 50);
    // The three rows end at 33, so y = 50 is below all of them and x no longer matters.
    EXPECT_EQ(edit->GetCaretLine(), 2);
    EXPECT_EQ(edit->GetCaretColumn(), 4);
}

// Two rows of 11 pixels: a word that would start a third line is dropped.
TEST_F(EditTest, MultiLineWrapsAndKeepsToItsHeight)
{
    // Seven glyphs take 56 of the 60 pixels, so "aaa bbb" fills the first row and "ccc" goes to
    // the second.
    NGuiEdit* edit = Edit("MaxChars = 30, Rect = {0, 0, 60, 21}, Text = \"aaa bbb ccc\"", "4");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetLineCount(), 2);
    Type(edit, " ddd");
    EXPECT_EQ(edit->GetLineCount(), 2);
    dialog->Take();
    // "ccc ddd e" would need 72 pixels. The text has 15 of its 30 characters, so it is the height
    // that refuses the word, with the same notice as a full buffer.
    Type(edit, " e");
    EXPECT_EQ(Text(edit), "aaa bbb ccc ddd");
    EXPECT_EQ(dialog->Take().back(), "command 3 1281");
    manager.Draw(page.get());
    const auto& calls = fonts.Font("Body")->calls;
    ASSERT_GE(calls.size(), 2u);
    // The rows are drawn from top to bottom, and the space at which the text wrapped is in neither
    // string.
    EXPECT_EQ(calls[calls.size() - 2], (FakeFont::Call{"aaa bbb", 0, 0}));
    EXPECT_EQ(calls.back(), (FakeFont::Call{"ccc ddd", 0, 11}));
}

TEST_F(EditTest, BufferMessages)
{
    NGuiEdit* edit = Edit("MaxChars = 10, Text = \"hello\"");
    ASSERT_NE(edit, nullptr);
    // Filled with "x" so that the check for "hel" also proves that the closing zero was written.
    char bytes[4] = {'x', 'x', 'x', 'x'};
    NGuiTextBuffer buffer{bytes, sizeof bytes};
    EXPECT_EQ(manager.SendMessage(edit, NGuiEditMessage::kGetLine, 0, reinterpret_cast<intptr_t>(&buffer)), 3);
    EXPECT_STREQ(bytes, "hel");
    // The text has one line, so index 1 does not exist and is answered with -1.
    EXPECT_EQ(manager.SendMessage(edit, NGuiEditMessage::kGetLine, 1, reinterpret_cast<intptr_t>(&buffer)), -1);

    // The limit replaces the text; what follows runs on the new one.
    EXPECT_EQ(manager.SendMessage(edit, NGuiEditMessage::kLimitText, 3, 0), 0);
    EXPECT_EQ(Text(edit), "");
    EXPECT_EQ(edit->GetCaretColumn(), 0);
    Mouse(edit, Msg::kLeftButtonDown, 30, 4);
    // The new limit of 3 drops the "d", and Backspace at the end then removes the "c".
    Type(edit, "abcd");
    Key(edit, Msg::kKeyDown, Key::kEnd);
    Key(edit, Msg::kKeyDown, Key::kBackspace);
    manager.Draw(page.get());
    EXPECT_EQ(Text(edit), "ab");
    EXPECT_EQ(manager.SendMessage(edit, NGuiEditMessage::kGetLimitText, 0, 0), 3);
}

// The edit is created directly and never imported, so it has no MaxChars and no text buffer.
// Setting text, typing, clicking and drawing must all pass without effect, and even the line count
// stays 0.
TEST_F(EditTest, WithoutABufferNothingChanges)
{
    auto* edit = new NGuiEdit();
    ASSERT_TRUE(edit->Create(0, NGuiStyle::kVisible, 0, 0, 50, 12, dialog, 3));
    edit->SetText("lost");
    Type(edit, "ab");
    Key(edit, Msg::kKeyDown, Key::kBackspace);
    Mouse(edit, Msg::kLeftButtonDown, 10, 4);
    manager.Draw(page.get());
    EXPECT_EQ(Text(edit), "");
    EXPECT_EQ(edit->GetLineCount(), 0);
}

TEST_F(EditTest, CaretBlinksOnlyWithTheFocusAndNotReadOnly)
{
    NGuiEdit* edit = Edit("MaxChars = 10");
    ASSERT_NE(edit, nullptr);
    // Plenty of time passes, but without the focus the caret does not come on.
    clock.Advance(1000);
    manager.Update();
    EXPECT_FALSE(edit->IsCaretShown());

    Mouse(edit, Msg::kLeftButtonDown, 1, 1);
    EXPECT_EQ(dialog->Take(), (std::vector<std::string>{"notify 3 6", "command 3 256", "notify 3 1"}));
    EXPECT_TRUE(edit->IsCaretShown());
    // The caret changes only after more than 500 have passed: exactly 500 leaves it on, and one
    // more turns it off.
    clock.Advance(500);
    manager.Update();
    EXPECT_TRUE(edit->IsCaretShown());
    clock.Advance(1);
    manager.Update();
    EXPECT_FALSE(edit->IsCaretShown());
    clock.Advance(501);
    manager.Update();
    EXPECT_TRUE(edit->IsCaretShown());

    // The next interval would have turned the caret off. In a read-only edit it stays as it was.
    edit->SetReadOnly(true);
    clock.Advance(501);
    manager.Update();
    EXPECT_TRUE(edit->IsCaretShown());
    Type(edit, "x");
    EXPECT_EQ(Text(edit), "");

    manager.SetFocus(nullptr);
    // Only the two notices for losing the focus appear, so the refused "x" sent none.
    EXPECT_EQ(dialog->Take(), (std::vector<std::string>{"notify 3 7", "command 3 512"}));
}

// The caret is a one-pixel bar as high as a glyph, right of the caret's text.
TEST_F(EditTest, CaretDrawsAfterTheText)
{
    NGuiEdit* edit = Edit("MaxChars = 10, Rect = {100, 100, 200, 112}, Text = \"abc\"");
    ASSERT_NE(edit, nullptr);
    // The click lies to the right of the text, so the caret goes to its end: three glyphs of 8
    // pixels put the bar at 24.
    Mouse(edit, Msg::kLeftButtonDown, 50, 4);
    manager.Draw(page.get());
    const PixelProbe probe(*page);
    const NGfxRect client = edit->GetClientScreenRect();
    const uint32_t white = page->ToNative(0xFFFFFF);
    EXPECT_TRUE(probe.IsFilled(NGfxRect{client.left + 24, client.top, client.left + 25, client.top + 10}, white));
    // The pixels just below and just right of the bar must differ from white, which fixes its size
    // at 1 x 10.
    EXPECT_NE(probe.At(client.left + 24, client.top + 10), white);
    EXPECT_NE(probe.At(client.left + 25, client.top), white);
}

}  // namespace
