/*
 * Checks which notices a button sends its parent, which font a text button draws with, and how
 * large the solid rectangle and caret elements paint. The buttons are children of a sink window
 * that collects their command codes. Drawing is checked in two ways: by the calls the fake fonts
 * recorded and by reading pixels back from the memory page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gui/NGuiButton.h"
#include "Gui/NGuiElementCaretSolidRectangle.h"
#include "Gui/NGuiElementSolidRectangle.h"
#include "Gui/NGuiTextButton.h"
#include "GuiFixture.h"
#include "Support/FakeFont.h"
#include "Support/PixelProbe.h"
#include "Sys/NSysRef.h"

namespace Msg = PlatWindowMessage;

namespace {

// A window that keeps the WM_COMMAND codes its children send it.
class CommandSink : public NGuiWindow {
public:
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        // The high word of wParam carries the notice code. The message still goes on to the base
        // class afterwards.
        if (message == Msg::kCommand)
            codes.push_back(static_cast<uint32_t>(wParam >> 16));
        return NGuiWindow::WindowProc(message, wParam, lParam);
    }
    std::vector<uint32_t> codes;
};

class NGuiButtonTest : public GuiFixture {
protected:
    NGuiButtonTest()
    {
        sink = new CommandSink();
        // The sink starts at (0, 0), so a button's position inside it is also its position on the
        // screen.
        EXPECT_TRUE(sink->Create(0, NGuiStyle::kVisible, 0, 0, 400, 300, nullptr, -1));
    }
    template <class Button>
    Button* MakeButton(uint32_t style)
    {
        auto* button = new Button();
        // The button covers 100 to 180 across and 100 to 120 down, so the point (110, 110) used
        // below lies inside it.
        EXPECT_TRUE(button->Create(0, NGuiStyle::kVisible | style, 100, 100, 80, 20, sink, 5));
        return button;
    }
    // Pixels are compared in the page's own 565 format; 0xFFFFFF, for example, becomes 0xFFFF.
    uint32_t Native(uint32_t colour) { return page->ToNative(colour); }

    CommandSink* sink = nullptr;
};

TEST_F(NGuiButtonTest, FocusAndDoubleClickNoticesOnlyWithNotifyStyle)
{
    const struct {
        uint32_t style;
        std::vector<uint32_t> codes;
    } cases[] = {
        {0, {}},
        {NGuiStyle::kButtonNotify, {NGuiNotify::kSetFocus, NGuiNotify::kKillFocus, NGuiNotify::kDoubleClicked}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        NGuiButton* button = MakeButton<NGuiButton>(c.style);
        // Drops whatever creating this button or destroying the previous one may have sent.
        sink->codes.clear();
        manager.SetFocus(button);
        // Taking the focus away produces the second expected notice, so the double click reaches a
        // button without the focus.
        manager.SetFocus(sink);
        manager.SendMessage(button, Msg::kLeftButtonDoubleClick, 1, Msg::PackPoint(110, 110));
        EXPECT_EQ(sink->codes, c.codes);
        button->Destroy();
    }
}

// States 0, 1 and 2 each have a fixed font, while state 3 keeps the font of the state before it.
// That is why state 3 is drawn twice: after 2 it uses the highlight font, after 0 the normal one.
// Without a highlight font the normal one serves every state.
TEST_F(NGuiButtonTest, ATextButtonDrawsItsCaptionInTheFontOfEachState)
{
    NSysRef<FakeFont> font(new FakeFont), highlight(new FakeFont);
    const struct {
        const char* name;
        FakeFont* highlightFont;
        // The font drawing in visual states 0, 1, 2, 3 after 2, then 3 after 0.
        std::vector<FakeFont*> drawing;
    } cases[] = {
        {"two fonts", highlight.Get(), {font.Get(), highlight.Get(), highlight.Get(), highlight.Get(), font.Get()}},
        {"no highlight font", nullptr, {font.Get(), font.Get(), font.Get(), font.Get(), font.Get()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NGuiTextButton* button = MakeButton<NGuiTextButton>(0);
        button->SetFonts(font.Get(), c.highlightFont);
        button->SetText("OK");
        const int32_t states[] = {0, 1, 2, 3, 0, 3};
        for (size_t i = 0; i < std::size(states); ++i) {
            // Both lists are emptied on each pass, so the counts below cover a single Draw.
            font->calls.clear();
            highlight->calls.clear();
            button->SetVisualState(states[i]);
            button->Draw(page.get());
            // This pass only brings the button back to state 0 before the second state 3; state 0
            // was already checked in the first pass.
            if (i == 4)
                continue;
            // Passes 0 to 3 use the entry of the same index. Pass 5 uses entry 4, because pass 4
            // has none.
            FakeFont* expected = c.drawing[i < 4 ? i : 4];
            EXPECT_EQ(expected->calls.size(), 1u) << "state " << states[i] << " at " << i;
            EXPECT_EQ((expected == font.Get() ? highlight : font)->calls.size(), 0u) << "at " << i;
        }
        button->Destroy();
    }
}

TEST_F(NGuiButtonTest, ATextButtonWithoutFontsDrawsOnlyItsBackground)
{
    NGuiTextButton* button = MakeButton<NGuiTextButton>(0);
    button->SetText("OK");
    button->SetBorderElements(4, 0x00FF00, false, 0);
    // The page starts white, so green inside the button can only come from this draw. Any pixel of
    // the caption would break the solid fill.
    page->SetColor(Native(0xFFFFFF));
    page->FillRect(0, 0, 640, 480);
    manager.Draw(page.get());
    EXPECT_TRUE(PixelProbe(*page).IsFilled(button->GetScreenRect(), Native(0x00FF00)));
}

TEST_F(NGuiButtonTest, GuiRectanglesTakeTheSizeOfWhatIsPainted)
{
    // A bordered background with a margin: the frame pass draws it around
    // the whole window, the client pass around the client area.
    NGuiWindow* window = Make("framed", {100, 100, 200, 160});
    // With a margin of 4 the client area is 104 to 196 across and 104 to 156 down. Each pass draws
    // a border one pixel wide, so the fill starts at 101 in the frame and at 105 in the client.
    NSysRef<NGuiElementSolidRectangle> background(new NGuiElementSolidRectangle);
    background->SetFillColor(0x0000FF);
    background->SetBorder(true, 0xFFFFFF);
    background->SetInteriorMargin(4, 4);
    window->SetElement(4, background.Get());
    manager.Draw(page.get());
    PixelProbe probe(*page);
    const uint32_t white = Native(0xFFFFFF), fill = Native(0x0000FF);
    EXPECT_TRUE(probe.IsFilled({100, 100, 200, 101}, white)) << "the window's top edge";
    EXPECT_TRUE(probe.IsFilled({101, 101, 199, 104}, fill)) << "the frame";
    EXPECT_TRUE(probe.IsFilled({104, 104, 196, 105}, white)) << "the client's top edge";
    EXPECT_TRUE(probe.IsFilled({105, 105, 195, 155}, fill)) << "the client";

    // The caret: one pixel wide and as high as the view when it has no size.
    NSysRef<NGuiElementCaretSolidRectangle> caret(new NGuiElementCaretSolidRectangle);
    caret->SetFillColor(0x00FF00);
    page->SetViewRect({0, 0, 50, 30});
    page->SetOrigin(300, 300);
    // Origin 300 plus x 10 gives column 310, and the view's height of 30 gives rows 300 to 329.
    caret->Draw(page.get(), 10, 0, nullptr);
    EXPECT_TRUE(probe.IsFilled({310, 300, 311, 330}, Native(0x00FF00)));
    // The pixels beside and below the bar are compared with neighbours that the caret cannot have
    // touched, so the check does not depend on the page's earlier content.
    EXPECT_EQ(probe.At(309, 300), probe.At(309, 299));
    EXPECT_EQ(probe.At(311, 300), probe.At(311, 299));
    EXPECT_EQ(probe.At(310, 330), probe.At(310, 331));
}

}  // namespace
