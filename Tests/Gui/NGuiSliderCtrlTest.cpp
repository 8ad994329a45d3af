/*
 * Drives sliders, built from script text, with key, mouse and range messages and checks the
 * position, the thumb's place and the notices the dialog gets. The dialog records notices as
 * strings, and Take returns and empties that record, so a test reads what has happened since the
 * last Take. The drag and paging tests rest on the mapping checked first: a value is a distance
 * from the track's start to the thumb's centre.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "Gui/NGuiScanCode.h"
#include "Gui/NGuiSliderCtrl.h"

namespace {

namespace Msg = PlatWindowMessage;

class SliderTest : public ControlFixture {
protected:
    // 0-100 on a 210 x 20 client with a 10 x 20 thumb: the track runs 5-205.
    NGuiSliderCtrl* Slider(const std::string& more = "")
    {
        // The extra text lands just before the closing brace, so it has to start with a comma, as
        // ", MaxRange = 0" does.
        auto* slider = Build<NGuiSliderCtrl>(
            "Slider = { Style = VIS, ID = 4, Rect = {0, 0, 210, 20}, PageSize = 10, Position = 50, "
            "Thumb = {\"SolidRectangle\", {FillColor = {255, 255, 255}, Size = {10, 20}}}" +
            more + " }");
        // Drops whatever was recorded during the build, so a test sees the notices of its own
        // steps.
        dialog->Take();
        return slider;
    }
};

TEST_F(SliderTest, Geometry)
{
    NGuiSliderCtrl* slider = Slider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->TrackRect(), (NGfxRect{5, 0, 205, 20}));
    // Value 50 lies 100 pixels along the 200-pixel track, so the thumb's centre is at x 105 and
    // its left edge at 100.
    NGfxRect thumb;
    slider->GetThumbRect(thumb);
    EXPECT_EQ(thumb, (NGfxRect{100, 0, 110, 20}));
    struct Case {
        int32_t value;
        int32_t pixel;
    };
    // Pixel 1 is half a value: rounded up.
    for (const Case& c : {Case{0, 0}, Case{50, 100}, Case{100, 200}, Case{33, 66}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(slider->ValueToPixel(c.value), c.pixel);
        EXPECT_EQ(slider->PixelToValue(c.pixel), c.value);
    }
    EXPECT_EQ(slider->PixelToValue(1), 1);
    EXPECT_EQ(slider->PixelToValue(67), 34);
    EXPECT_EQ(slider->GetRangeMax(), 100);
}

TEST_F(SliderTest, RangeMessagesClampThePosition)
{
    NGuiSliderCtrl* slider = Slider();
    ASSERT_NE(slider, nullptr);
    slider->SetPos(25);
    // The low 16 bits carry the minimum and the high ones the maximum: 10 to 20, which pulls the
    // position 25 back to 20.
    manager.SendMessage(slider, NGuiSliderMessage::kSetRange, 1, 10 | 20 << 16);
    EXPECT_EQ(slider->GetPos(), 20);
    EXPECT_EQ(slider->GetRangeMin(), 10);
    // The halves are signed.
    manager.SendMessage(slider, NGuiSliderMessage::kSetRange, 1, 0xFFF6 | 5 << 16);
    // 0xFFF6 as a signed 16-bit number is -10. The new maximum of 5 then pulls the position down
    // from 20.
    EXPECT_EQ(slider->GetRangeMin(), -10);
    EXPECT_EQ(slider->GetPos(), 5);
    EXPECT_EQ(manager.SendMessage(slider, 0x10003, 0, 0), -1);
}

TEST_F(SliderTest, KeysMoveAndNotify)
{
    NGuiSliderCtrl* slider = Slider();
    ASSERT_NE(slider, nullptr);
    struct Case {
        uintptr_t key;
        int32_t from;
        int32_t to;
        const char* notice;
    };
    // A page is 10 values, so Page Down from 95 aims at 105 and stops at 100, and Page Up from 5
    // stops at 0.
    const Case cases[] = {
        {NGuiScanCode::kPageDown, 95, 100, "hscroll 3 0"}, {NGuiScanCode::kPageUp, 5, 0, "hscroll 2 0"},
        {NGuiScanCode::kRight, 50, 51, "hscroll 1 0"},     {NGuiScanCode::kUp, 50, 49, "hscroll 0 0"},
        {NGuiScanCode::kHome, 50, 0, "hscroll 6 0"},       {NGuiScanCode::kEnd, 50, 100, "hscroll 7 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        // SetPos sends no notice itself: the record taken below holds the key's notice alone.
        slider->SetPos(c.from);
        Key(slider, Msg::kKeyDown, c.key);
        EXPECT_EQ(slider->GetPos(), c.to);
        EXPECT_EQ(dialog->Take(), std::vector<std::string>{c.notice});
    }
    // A key going up ends the focus as far as the owner is concerned.
    Key(slider, Msg::kKeyUp, NGuiScanCode::kRight);
    EXPECT_EQ(dialog->Take(), std::vector<std::string>{"notify 4 7"});
}

TEST_F(SliderTest, TrackClickPagesOnce)
{
    NGuiSliderCtrl* slider = Slider();
    ASSERT_NE(slider, nullptr);
    Mouse(slider, Msg::kLeftButtonDown, 150, 10);
    // Time passes and the manager updates while the button is still down, yet the press counts as
    // one page, 50 to 60.
    clock.Advance(2000);
    manager.Update();
    Mouse(slider, Msg::kLeftButtonUp, 150, 10);
    EXPECT_EQ(slider->GetPos(), 60);
    // At value 60 the thumb starts at x 120, so a press at 20 lies before it and pages back.
    Mouse(slider, Msg::kLeftButtonDown, 20, 10);
    EXPECT_EQ(slider->GetPos(), 50);
    EXPECT_EQ(dialog->Take(), (std::vector<std::string>{"hscroll 3 0", "hscroll 2 0"}));
    EXPECT_EQ(manager.GetFocus(), nullptr);
}

TEST_F(SliderTest, DragNotifiesThePositionThenReleases)
{
    NGuiSliderCtrl* slider = Slider();
    ASSERT_NE(slider, nullptr);
    Mouse(slider, Msg::kLeftButtonDown, 103, 10);
    // The thumb covers x 100 to 110, so the press at 103 grabs it: the mouse is captured, but no
    // notice goes out before a move.
    EXPECT_EQ(manager.GetCapture(), slider);
    EXPECT_EQ(dialog->Take(), std::vector<std::string>{});
    // Grabbed 3 pixels into the thumb: its start goes to 147, its centre to
    // pixel 147 - 5 + 5 along the track, which is value 73.5, rounded up.
    Mouse(slider, Msg::kMouseMove, 150, 40);
    EXPECT_EQ(slider->GetPos(), 74);
    Mouse(slider, Msg::kMouseMove, 500, 10);
    EXPECT_EQ(slider->GetPos(), 100);
    Mouse(slider, Msg::kLeftButtonUp, 500, 10);
    EXPECT_EQ(dialog->Take(), (std::vector<std::string>{"hscroll 5 74", "hscroll 5 100", "hscroll 4 0", "notify 4 6"}));
    EXPECT_EQ(manager.GetCapture(), nullptr);
    EXPECT_EQ(manager.GetFocus(), slider);
    // Without the capture a move does nothing.
    Mouse(slider, Msg::kMouseMove, 20, 10);
    EXPECT_EQ(slider->GetPos(), 100);
}

// Style 0x2: the axis runs down and the owner hears WM_VSCROLL.
TEST_F(SliderTest, VerticalSliderRunsDown)
{
    auto* slider =
        Build<NGuiSliderCtrl>("Slider = { Style = VIS | 2, ID = 4, Rect = {0, 0, 10, 220}, Position = 50, "
                              "Thumb = {\"SolidRectangle\", {FillColor = {255, 255, 255}, Size = {10, 20}}} }");
    ASSERT_NE(slider, nullptr);
    // The 20-pixel thumb keeps 10 pixels free at either end, leaving 200 pixels for 100 values;
    // value 50 is centred at y 110.
    EXPECT_EQ(slider->TrackRect(), (NGfxRect{0, 10, 10, 210}));
    EXPECT_EQ(slider->ThumbRect(), (NGfxRect{0, 100, 10, 120}));
    dialog->Take();
    Key(slider, Msg::kKeyDown, NGuiScanCode::kDown);
    EXPECT_EQ(slider->GetPos(), 51);
    // At value 51 the thumb starts at y 102, so y 5 lies before it. Without a PageSize in the
    // script the page is 1 value.
    Mouse(slider, Msg::kLeftButtonDown, 5, 5);
    EXPECT_EQ(slider->GetPos(), 50);
    EXPECT_EQ(dialog->Take(), (std::vector<std::string>{"vscroll 1 0", "vscroll 2 0"}));
}

TEST_F(SliderTest, AnEmptyOrInvertedRangeKeepsTheThumbAtTheStart)
{
    NGuiSliderCtrl* slider = Slider(", MaxRange = 0");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetPos(), 0);
    NGfxRect thumb;
    slider->GetThumbRect(thumb);
    EXPECT_EQ(thumb, (NGfxRect{0, 0, 10, 20}));
    EXPECT_EQ(slider->PixelToValue(150), 0);
    slider->SetRangeMax(100, true);
    // The minimum passes the maximum, 200 against 100, and the minimum wins: 150 ends up as 200.
    slider->SetRangeMin(200, true);
    slider->SetPos(150);
    EXPECT_EQ(slider->GetPos(), 200);
    slider->GetThumbRect(thumb);
    EXPECT_EQ(thumb, (NGfxRect{0, 0, 10, 20}));
    // A thumb as wide as the client leaves no track.
    NGuiSliderCtrl* full = Slider();
    ASSERT_NE(full, nullptr);
    // kNoMove leaves the two zeros unused, so just the size changes. The track's length becomes 0,
    // and pixel 3 has to map to the minimum without dividing by it.
    manager.SetWindowPos(full, NGuiInsertAfter::Top(), 0, 0, 10, 20, NGuiSwp::kNoMove | NGuiSwp::kNoZOrder);
    EXPECT_EQ(full->PixelToValue(3), 0);
    full->GetThumbRect(thumb);
    EXPECT_EQ(thumb, (NGfxRect{0, 0, 10, 20}));
}

}  // namespace
