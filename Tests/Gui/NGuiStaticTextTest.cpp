/*
 * Builds static text controls from script text and checks how their rectangle, text source and
 * font decide the lines, the size and the drawing. The fixture supplies the dialog, the page and
 * fake fonts that record their draw calls, so a test can draw the page and read back what was
 * printed. A control whose file or font is not found is still built, but shows no text.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "Gui/NGuiStaticText.h"
#include "Support/TempFolder.h"

namespace {

using StaticTextTest = ControlFixture;

// Lines of 8-pixel characters, 11 pixels apart, the last without its gap.
TEST_F(StaticTextTest, ZeroSidesTakeTheTextsSize)
{
    struct Case {
        const char* name;
        const char* rect;
        const char* text;
        NGfxRect client;
        int32_t lines;
    };
    // The rectangle is left, top, right and bottom, and a 0 for right or bottom means unset. Hello
    // is 5 x 8 = 40 wide, and two lines are 11 + 10 = 21 high. At width 100, "aaa bbb ccc" takes
    // 88 and ddd wraps.
    const Case cases[] = {
        {"0 x 0 takes the text's size", "{10, 20, 0, 0}", "Hello|Hi", {0, 0, 40, 21}, 2},
        {"a width wraps and takes the height", "{10, 20, 110, 0}", "aaa bbb ccc ddd", {0, 0, 100, 21}, 2},
        {"both sides given stay", "{10, 20, 110, 50}", "aaa bbb ccc ddd", {0, 0, 100, 30}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* text = Build<NGuiStaticText>(std::string("Static = { Style = VIS, Font = \"Body\", Rect = ") + c.rect +
                                           ", Text = \"" + c.text + "\" }");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetClientSize(), c.client);
        EXPECT_EQ(text->GetLineCount(), c.lines);
    }
}

TEST_F(StaticTextTest, FileTextKeepsItsBreaks)
{
    TempFolder folder;
    folder.MapAsDrive('Q');
    folder.WriteFile("Text.txt", "One\nTwo|Three");
    // Escaped twice: C++ leaves two backslashes in the script, which the script reads as one.
    auto* text = Build<NGuiStaticText>("Static = { Style = VIS, Font = \"Body\", File = \"Q:\\\\Text.txt\" }");
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetLineCount(), 3);
    std::string line;
    EXPECT_EQ(text->GetTextBlock().GetLine(2, line), 0);
    EXPECT_EQ(line, "Three");

    auto* missing = Build<NGuiStaticText>("Static = { Style = VIS, Font = \"Body\", File = \"Q:\\\\None.txt\" }");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetLineCount(), 0);
}

TEST_F(StaticTextTest, AutoSizeKeepsTheFirstLine)
{
    auto* text = Build<NGuiStaticText>("Static = { Style = VIS, Font = \"Body\", Text = \"First line|Second\" }");
    ASSERT_NE(text, nullptr);
    // The box shrinks to the first line, 10 x 8 = 80 wide, and the second line is dropped.
    text->AutoSize();
    EXPECT_EQ(text->GetLineCount(), 1);
    EXPECT_EQ(text->GetClientSize(), (NGfxRect{0, 0, 80, 10}));
}

TEST_F(StaticTextTest, EmptyTextThenTextDrawsOneLine)
{
    auto* text = Build<NGuiStaticText>("Static = { Style = VIS, Font = \"Body\", Rect = {0, 0, 200, 40} }");
    ASSERT_NE(text, nullptr);
    text->SetText("");
    EXPECT_EQ(text->GetLineCount(), 0);
    text->SetText("Hello world");
    EXPECT_EQ(text->GetLineCount(), 1);
    manager.Draw(page.get());
    EXPECT_EQ(fonts.Font("Body")->calls, (std::vector<FakeFont::Call>{{"Hello world", 0, 0}}));
}

// The control stays in the dialog and paints its background, but no text.
TEST_F(StaticTextTest, WithoutAFontImportFailsAndOnlyTheBackgroundDraws)
{
    // No font, a name that is not found and a number in place of a name must end the same way.
    for (const char* font : {"", ", Font = \"Missing\"", ", Font = 3"}) {
        SCOPED_TRACE(font);
        const std::string entry = std::string("Static = { Style = VIS, Rect = {0, 0, 50, 20}, Text = \"Hi\"") + font +
                                  ", BackgroundElement = {{4, {\"SolidRectangle\", {FillColor = {0, 0, 255}, "
                                  "Size = {50, 20}}}}} }";
        auto* text = Build<NGuiStaticText>(entry);
        ASSERT_NE(text, nullptr);
        // Build returns the control although its import fails, so the import runs again on the
        // same entry to show its result.
        EXPECT_FALSE(text->Import(*document.GetRoot().FindChild("Dlg")->ChildAt(0)));
        manager.Draw(page.get());
        EXPECT_EQ(fonts.Font("Body")->calls, std::vector<FakeFont::Call>{});
        // The third colour component, 255, is the top byte of 0xFF0000.
        EXPECT_EQ(PixelProbe(*page).At(10, 10), page->ToNative(0xFF0000));
    }
}

}  // namespace
