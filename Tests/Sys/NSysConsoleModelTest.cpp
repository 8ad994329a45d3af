/*
 * Drives a console model against a fake view that records what it is told to show. Text passes
 * from AppendText through a pending partial line to stored lines, which reach the view while the
 * console is open and visible. Line colour comes from a prefix map that is filled on opening and
 * emptied on closing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Support/FakeConsoleView.h"
#include "Sys/NSysConsoleModel.h"

namespace {

using Line = FakeConsoleView::Line;

// Each test starts with an open, visible console. The view is declared before the model because
// the model holds a pointer to it, and members are destroyed in reverse order.
class NSysConsoleModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        model->Open();
        model->Show(true);
    }

    FakeConsoleView view;
    std::unique_ptr<NSysConsoleModel> model = std::make_unique<NSysConsoleModel>(&view);
};

TEST_F(NSysConsoleModelTest, ShowsALineOnlyOnceItsNewlineArrives)
{
    model->AppendText("NORVO: Video: half");
    EXPECT_TRUE(view.Lines().empty());
    model->AppendText("");
    // Completes the pending line, adds a second and an empty third, and leaves "tail" waiting for
    // its newline.
    model->AppendText(" a line\nERROR: next\n\ntail");
    EXPECT_EQ(view.Lines(),
              (std::vector<Line>{{"NORVO: Video: half a line", 0xFF0000}, {"ERROR: next", 0x0000FF}, {"", 0}}));
    model->AppendText("\n");
    EXPECT_EQ(view.Lines().back(), (Line{"tail", 0}));
    EXPECT_EQ(model->GetLineCount(), 4);
}

// The prefix must match exactly, including case, and must be followed by a colon. Text without a
// colon, or with an empty or unknown prefix, gets colour 0.
TEST_F(NSysConsoleModelTest, ColoursLinesByTheTextBeforeTheFirstColon)
{
    model->SetPrefixColor("NORVO", 0x00FF00);  // replaces the standard colour
    model->SetPrefixColor("Game", 0x123456);   // a new prefix
    struct Case {
        const char* line;
        uint32_t colour;
    };
    const Case cases[] = {
        {"NORVO: Video: mode", 0x00FF00},
        {"ERROR: script", 0x0000FF},
        {"Game: x", 0x123456},
        {"APP: Exiting...", 0},
        {"no colon", 0},
        {"error: case matters", 0},
        {"NORVO", 0},
        {":NORVO: empty prefix", 0},
        {"Game:NORVO:", 0x123456},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model->GetLineColor(c.line), c.colour) << c.line;
}

TEST_F(NSysConsoleModelTest, SplitsOverlongLinesWithoutLosingText)
{
    const std::string text(3000, 'x');
    model->AppendText(text.c_str());
    // Full pieces are shown without waiting for a newline: 3000 is 1023 + 1023 + 954, and the last
    // 954 characters stay pending.
    EXPECT_EQ(view.Lines().size(), 2u);
    model->AppendText("\n");
    const auto lines = view.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text.size(), 1023u);
    EXPECT_EQ(lines[1].text.size(), 1023u);
    EXPECT_EQ(lines[0].text + lines[1].text + lines[2].text, text);

    // A line of exactly 1023 characters stays one line.
    model->AppendText((std::string(1023, 'y') + "\n").c_str());
    // Reaching 1023 characters does not split by itself, so the newline ends this line and no
    // empty one follows.
    EXPECT_EQ(view.Lines().size(), 4u);
    EXPECT_EQ(view.Lines().back().text.size(), 1023u);
}

TEST_F(NSysConsoleModelTest, KeepsTheLatestThousandLines)
{
    for (int i = 0; i < 1005; ++i)
        model->AppendText(("line " + std::to_string(i) + "\n").c_str());
    ASSERT_EQ(model->GetLineCount(), 1000);
    // Index 0 is the oldest line kept; the first five of the 1005 were dropped.
    EXPECT_STREQ(model->GetLine(0).text, "line 5");
    EXPECT_STREQ(model->GetLine(999).text, "line 1004");
}

TEST_F(NSysConsoleModelTest, HiddenConsoleKeepsLinesButShowsNothing)
{
    model->Show(false);
    EXPECT_FALSE(model->IsVisible());
    model->AppendText("APP: quiet\n");
    model->SetStatus("fps 30");
    EXPECT_TRUE(view.Lines().empty());
    EXPECT_TRUE(view.Statuses().empty());
    // The line is stored even though the view never received it.
    EXPECT_EQ(model->GetLineCount(), 1);

    // Showing again replays nothing.
    model->Show(true);
    EXPECT_TRUE(view.Lines().empty());
}

TEST_F(NSysConsoleModelTest, StatusShowsOnlyChangesAndNullIsEmpty)
{
    model->SetStatus("fps 30");
    model->SetStatus("fps 30");
    // Null is stored as an empty string, which differs from "fps 30" and so reaches the view,
    // unlike the repeated call before it.
    model->SetStatus(nullptr);
    EXPECT_STREQ(model->GetStatus(), "");
    EXPECT_EQ(view.Statuses(), (std::vector<std::string>{"fps 30", ""}));
}

TEST_F(NSysConsoleModelTest, ClosedConsoleHasNoRectangleVisibilityOrText)
{
    PlatRect rect;
    ASSERT_TRUE(model->GetRect(&rect));
    EXPECT_EQ(rect, (PlatRect{0, 0, 414, 240}));
    model->SetRect({10, 20, 300, 400});
    ASSERT_TRUE(model->GetRect(&rect));
    EXPECT_EQ(rect, (PlatRect{10, 20, 300, 400}));

    // Leaves an unfinished line behind, which closing must discard; otherwise it would run into
    // the first line after reopening.
    model->AppendText("APP: partial");
    model->Close();
    EXPECT_FALSE(model->GetRect(&rect));
    EXPECT_FALSE(model->IsVisible());
    model->AppendText(" ignored\n");
    EXPECT_TRUE(view.Lines().empty());
    EXPECT_EQ(model->GetLineColor("NORVO: x"), 0u);  // the colour map is emptied

    // Opening again: hidden, default rectangle, standard colours, no partial line.
    model->Open();
    EXPECT_FALSE(model->IsVisible());
    ASSERT_TRUE(model->GetRect(&rect));
    EXPECT_EQ(rect, (PlatRect{0, 0, 414, 240}));
    model->Show(true);
    model->AppendText("NORVO: fresh\n");
    EXPECT_EQ(view.Lines(), (std::vector<Line>{{"NORVO: fresh", 0xFF0000}}));
}

}  // namespace
