/*
 * Gives a text block fake fonts and checks how it splits text into lines, sizes its box, places
 * lines when drawing and answers for indexes outside the text. The tests set the box and the
 * wrapping before the text, and alignment, scrolling and highlighting after it. Drawing is judged
 * by the calls the fonts record, so Draw gets a null argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gui/NGuiTextBlock.h"
#include "Support/FakeFont.h"
#include "Sys/NSysRef.h"

namespace {

std::vector<std::string> Lines(const NGuiTextBlock& block)
{
    std::vector<std::string> lines;
    for (int32_t i = 0; i < block.GetLineCount(); ++i) {
        std::string line;
        EXPECT_EQ(block.GetLine(i, line), 0);
        lines.push_back(line);
    }
    return lines;
}

// A block over a fresh fake font (8 pixels a character, lines 11 apart).
struct Block {
    // Declared before the block, so both fonts exist when Setup receives their pointers, and these
    // references outlast the block.
    NSysRef<FakeFont> font{new FakeFont};
    NSysRef<FakeFont> highlight{new FakeFont};
    NGuiTextBlock block;
    Block(int32_t right, int32_t bottom) { block.Setup(0, 0, right, bottom, font.Get(), highlight.Get()); }
};

}  // namespace

TEST(NGuiTextBlockTest, LayoutBreaksAndWraps)
{
    struct Case {
        std::string text;
        int32_t right;  // 0: as wide as the text
        bool wrap;
        std::vector<std::string> lines;
    };
    // A carriage return and a newline in either order, or a bar and then a newline, make one
    // break; two bars make two, with an empty line between. The 88-pixel "Hello world" wraps at 80
    // and just fits at 88. A word wider than the box stays whole, and a bar at the very end adds
    // no line.
    const Case cases[] = {
        {"One two|three", 0, true, {"One two", "three"}},
        {"A\r\nB", 0, true, {"A", "B"}},
        {"A\n\rB|\nC", 0, true, {"A", "B", "C"}},
        {"A||B", 0, true, {"A", "", "B"}},
        {"Hello world", 80, true, {"Hello", "world"}},
        {"Hello world", 80, false, {"Hello world"}},
        {"Hello world", 88, true, {"Hello world"}},
        {"Unbreakable word", 40, true, {"Unbreakable", "word"}},
        {"Ends with space |", 0, true, {"Ends with space"}},
        {"", 0, true, {}},
        {std::string(3000, 'x'), 0, true, {std::string(3000, 'x')}},
    };
    for (const Case& c : cases) {
        // Cut short so that the 3000-character case does not flood a failure report.
        SCOPED_TRACE(c.text.substr(0, 40));
        Block b(c.right, 0);
        b.block.SetWordWrap(c.wrap);
        b.block.SetText(c.text.c_str());
        EXPECT_EQ(Lines(b.block), c.lines);
    }
}

TEST(NGuiTextBlockTest, AZeroBoxTakesTheTextsSize)
{
    Block b(0, 0);
    b.block.SetText("abc|abcdef");
    int32_t width = 0, height = 0;
    b.block.GetExtent(width, height);
    // Six characters of 8 pixels make 48, and two lines make 11 + 10 = 21.
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 21);
    EXPECT_EQ(b.block.GetRight(), 48);
    EXPECT_EQ(b.block.GetBottom(), 21);
    EXPECT_EQ(b.block.GetVisibleLines(), 2);
    EXPECT_EQ(b.block.GetLineLength(1), 6);
    EXPECT_EQ(b.block.GetLineLength(2), -1);
}

TEST(NGuiTextBlockTest, DrawAlignsAndScrolls)
{
    // The box is 51 wide and the text 40, so half of the 11 spare pixels, rounded down, is the
    // margin of 5.
    Block centred(8 * 5 + 11, 30);
    centred.block.SetText("Hello");
    centred.block.SetAlignmentX(NGuiTextBlock::kCentre);
    centred.block.Draw(nullptr);
    EXPECT_EQ(centred.font->calls, (std::vector<FakeFont::Call>{{"Hello", 5, 0}}));

    Block scrolled(100, 33);
    scrolled.block.SetText("0|1|2|3|4");
    scrolled.block.SetTopLine(2);
    scrolled.block.SetHighlightedLine(3);
    scrolled.block.Draw(nullptr);
    EXPECT_EQ(scrolled.font->calls, (std::vector<FakeFont::Call>{{"2", 0, 0}, {"4", 0, 22}}));
    EXPECT_EQ(scrolled.highlight->calls, (std::vector<FakeFont::Call>{{"3", 0, 11}}));

    Block bottom(100, 30);
    bottom.block.SetText("ab");
    bottom.block.SetAlignmentX(NGuiTextBlock::kEnd);
    bottom.block.SetAlignmentY(NGuiTextBlock::kEnd);
    bottom.block.Draw(nullptr);
    // 100 - 16 = 84 across and 30 - 10 = 20 down.
    EXPECT_EQ(bottom.font->calls, (std::vector<FakeFont::Call>{{"ab", 84, 20}}));
}

TEST(NGuiTextBlockTest, AnEmptyTextKeepsTheBoxForTheNextText)
{
    Block b(0, 0);
    b.block.SetText("");
    EXPECT_EQ(b.block.GetLineCount(), 0);
    // A right side of 0 still means as wide as the text, so the next text is not wrapped.
    EXPECT_EQ(b.block.GetRight(), 0);
    b.block.SetText("Hello world");
    EXPECT_EQ(Lines(b.block), (std::vector<std::string>{"Hello world"}));
}

TEST(NGuiTextBlockTest, WithoutAFontThereIsNothingToLayOutOrDraw)
{
    NGuiTextBlock block;
    block.Setup(0, 0, 100, 100, nullptr, nullptr);
    block.SetText("Hello|world");
    EXPECT_EQ(block.GetLineCount(), 0);
    block.SetRect(0, 0, 50, 50);
    EXPECT_EQ(block.GetVisibleLines(), 0);
    block.Draw(nullptr);
}

TEST(NGuiTextBlockTest, LinesCanBeRemoved)
{
    Block b(0, 0);
    b.block.SetText("a|b|c");
    b.block.RemoveLine(1);
    b.block.RemoveLine(7);
    EXPECT_EQ(Lines(b.block), (std::vector<std::string>{"a", "c"}));
    std::string out = "kept";
    // A bad index returns -1 and leaves the caller's string as it was.
    EXPECT_EQ(b.block.GetLine(-1, out), -1);
    EXPECT_EQ(out, "kept");
}
