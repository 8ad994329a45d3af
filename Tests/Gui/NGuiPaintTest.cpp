/*
 * Compares what the manager paints with pixels read back from a page of 640 x 480. Settle draws
 * only what is dirty, while FullRepaint wipes the page and draws everything, which gives the
 * reference that incremental painting must equal. The random test applies one window operation per
 * step and checks both that reference and the region the manager reports as painted. The button
 * test reads the fixture's journal instead of pixels.
 */
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "Gui/NGuiButton.h"
#include "GuiFixture.h"
#include "Support/PixelProbe.h"

namespace Msg = PlatWindowMessage;

namespace {

class NGuiPaintTest : public GuiFixture {
protected:
    // A window filled with colour (red low), framed in white with border.
    RecordingWindow* Solid(const std::string& name, NGfxRect rect, uint32_t colour, NGuiWindow* parent = nullptr,
                           bool border = false)
    {
        RecordingWindow* window = Make(name, rect, parent);
        window->SetBorderElements(4, colour, border, 0xFFFFFF);
        return window;
    }
    // Pixels are read back in the page's own format, so a colour has to be converted before it is
    // compared.
    uint32_t Native(uint32_t colour) { return page->ToNative(colour); }
    void Settle() { manager.Draw(page.get()); }
    // The whole page repainted from nothing.
    std::vector<uint32_t> FullRepaint()
    {
        // The state is saved around the wipe, so that the fill's colour does not carry over into
        // what the windows draw.
        NGfxSurfaceState state;
        page->GetState(state);
        // Whatever the manager fails to repaint keeps this colour and shows up in the comparison.
        page->SetColor(Native(0x123456));
        page->FillRect(0, 0, 640, 480);
        page->SetState(state);
        manager.AddDirty(NGfxRect{0, 0, 640, 480});
        manager.Draw(page.get());
        return PixelProbe(*page).Read(NGfxRect{0, 0, 640, 480});
    }
};

TEST_F(NGuiPaintTest, PaintsOnlyWhatIsInvalid)
{
    Solid("back", {100, 100, 300, 300}, 0x0000FF);
    RecordingWindow* front = Solid("front", {200, 200, 400, 400}, 0x00FF00);
    Settle();
    // This square lies in the overlap of the two windows, so it must show front; the corner
    // checked next belongs to back alone.
    EXPECT_TRUE(PixelProbe(*page).IsFilled(NGfxRect{250, 250, 300, 300}, Native(0x00FF00)));
    EXPECT_TRUE(PixelProbe(*page).IsFilled(NGfxRect{100, 100, 200, 200}, Native(0x0000FF)));

    // Nothing dirty: no pixel touched, nothing painted.
    page->SetColor(Native(0xFFFFFF));
    page->FillRect(0, 0, 640, 480);
    Settle();
    EXPECT_EQ(manager.GetPaintedRectCount(), 0u);
    EXPECT_TRUE(PixelProbe(*page).IsFilled(NGfxRect{0, 0, 640, 480}, Native(0xFFFFFF)));

    // Only the invalid front window is painted; the back one is covered
    // there.
    front->Invalidate();
    Settle();
    NGfxRect bounds;
    manager.GetPaintedRegion().GetBounds(bounds);
    EXPECT_EQ(bounds, (NGfxRect{200, 200, 400, 400}));
    EXPECT_TRUE(PixelProbe(*page).IsFilled(NGfxRect{200, 200, 400, 400}, Native(0x00FF00)));
    EXPECT_TRUE(PixelProbe(*page).IsFilled(NGfxRect{100, 100, 200, 200}, Native(0xFFFFFF)));
}

TEST_F(NGuiPaintTest, WindowsOffThePageAndScrolledWindowsAreDrawnInPlace)
{
    // Only the part from 0, 0 to 30, 40 is on the page. Right and bottom edges are exclusive, so
    // the pixels at x 30 and at y 40 must be background.
    Solid("off", {-20, -10, 30, 40}, 0x00FF00);
    Settle();
    PixelProbe probe(*page);
    EXPECT_TRUE(probe.IsFilled(NGfxRect{0, 0, 30, 40}, Native(0x00FF00)));
    EXPECT_EQ(probe.At(30, 5), Native(0));
    EXPECT_EQ(probe.At(5, 40), Native(0));

    // A scrolled window shows the same pixels after a move as after an
    // invalidation.
    RecordingWindow* scrolled = Solid("scrolled", {100, 100, 200, 200}, 0x0000FF, nullptr, true);
    // The white border makes a picture shifted by 5 or 7 pixels visible, which a plain fill could
    // hide.
    scrolled->SetScrollOffset(5, 7);
    manager.MoveWindow(scrolled, 120, 110, 100, 100);
    Settle();
    const std::vector<uint32_t> moved = probe.Read(NGfxRect{120, 110, 220, 210});
    scrolled->Invalidate();
    Settle();
    EXPECT_EQ(probe.Read(NGfxRect{120, 110, 220, 210}), moved);
}

TEST_F(NGuiPaintTest, IncrementalPaintingEqualsAFullRepaint)
{
    // Fixed seeds let a failure be repeated with the same build. The standard fixes neither the
    // distribution's results nor the order in which call arguments are evaluated, so another
    // compiler may play through other scenes.
    for (uint32_t seed : {1u, 2u}) {
        std::mt19937 random(seed);
        auto pick = [&](int32_t low, int32_t high) {
            return std::uniform_int_distribution<int32_t>(low, high)(random);
        };
        std::vector<NGuiWindow*> windows;
        for (int32_t index = 0; index < 12; ++index) {
            // The first four windows are children of the desktop; later ones have one chance in
            // three of going under one of those four.
            NGuiWindow* parent = (index > 3 && pick(0, 2) == 0) ? windows[size_t(pick(0, 3))] : nullptr;
            const int32_t x = pick(-40, 560);
            const int32_t y = pick(-40, 400);
            // About one window in four is transparent. It gets no fill, so what lies beneath it
            // has to be painted as well.
            const uint32_t exStyle = pick(0, 3) == 0 ? NGuiStyle::kExTransparent : 0;
            RecordingWindow* window = Make("w", {x, y, x + pick(20, 200), y + pick(20, 200)}, parent, 0, exStyle);
            if (!exStyle)
                window->SetBorderElements(4, uint32_t(pick(0, 0xFFFFFF)), pick(0, 1) == 1, 0xFFFFFF);
            windows.push_back(window);
        }
        windows[5]->SetScrollOffset(3, 4);
        // The returned pixels are not needed; the call brings the page to a complete picture for
        // the first step to start from.
        FullRepaint();
        PixelProbe probe(*page);
        for (int32_t step = 0; step < 200; ++step) {
            // windows keeps the pointers of destroyed windows, and a destroyed parent takes its
            // children along, so the list of usable ones is made anew for each step.
            std::vector<NGuiWindow*> live;
            for (NGuiWindow* window : windows)
                if (manager.IsWindow(window))
                    live.push_back(window);
            if (live.empty())
                break;
            NGuiWindow* window = live[size_t(pick(0, int32_t(live.size()) - 1))];
            // Ten equally likely values: 0 to 8 have a case of their own and 9 falls to the
            // default.
            switch (pick(0, 9)) {
            case 0:
                manager.ShowWindow(window, 1 - int32_t(window->IsVisible()));
                break;
            case 1:
                // Takes the current size along, so this case changes the position alone; the next
                // one changes the size alone.
                manager.MoveWindow(window, pick(-40, 560), pick(-40, 400), int32_t(window->GetWindowRect().Width()),
                                   int32_t(window->GetWindowRect().Height()));
                break;
            case 2:
                manager.SetWindowPos(window, NGuiInsertAfter::Top(), 0, 0, pick(10, 200), pick(10, 200),
                                     NGuiSwp::kNoMove | NGuiSwp::kNoZOrder);
                break;
            case 3:
                manager.BringToTop(window);
                break;
            case 4:
                manager.SetWindowPos(window, NGuiInsertAfter::Bottom(), 0, 0, 0, 0,
                                     NGuiSwp::kNoMove | NGuiSwp::kNoSize);
                break;
            case 5:
                window->Invalidate();
                break;
            case 6:
                manager.EnableWindow(window, !window->IsEnabled());
                break;
            case 7: {
                RecordingWindow* made =
                    Make("new", {pick(0, 500), pick(0, 400), pick(0, 500) + 100, pick(0, 400) + 50});
                made->SetBorderElements(4, uint32_t(pick(0, 0xFFFFFF)), true, 0xFFFFFF);
                // Joins the list, so later steps can move, cover or destroy this window too.
                windows.push_back(made);
                break;
            }
            case 8:
                window->Destroy();
                break;
            default:
                // Takes the way through the queue, which must leave the same areas dirty as the
                // direct Destroy above.
                manager.ScheduleDestroy(window);
                manager.DispatchPosted();
                break;
            }
            // Read after the operation and before Draw, so a difference between the two pictures
            // comes from Draw alone.
            const std::vector<uint32_t> before = probe.Read(NGfxRect{0, 0, 640, 480});
            manager.Draw(page.get());
            const std::vector<uint32_t> after = probe.Read(NGfxRect{0, 0, 640, 480});
            // Fetched before FullRepaint below, whose own Draw reports a new region.
            NGfxRegion painted(manager.GetPaintedRegion());
            for (int32_t y = 0; y < 480; ++y) {
                for (int32_t x = 0; x < 640; ++x) {
                    if (before[size_t(y * 640 + x)] != after[size_t(y * 640 + x)]) {
                        // Checked one way only: a changed pixel must lie in the region, but a
                        // painted pixel may well come out in its old colour.
                        ASSERT_TRUE(painted.Intersects(NGfxRect{x, y, x + 1, y + 1}))
                            << "seed " << seed << " step " << step << " at " << x << "," << y;
                    }
                }
            }
            // Also leaves the page fully repainted, which is where the next step starts.
            ASSERT_EQ(FullRepaint(), after) << "seed " << seed << " step " << step;
        }
        // Clears the desktop for the next seed. IsWindow is asked again for each window, since
        // destroying a parent may have taken later entries with it.
        for (NGuiWindow* window : windows)
            if (manager.IsWindow(window))
                window->Destroy();
    }
}

TEST_F(NGuiPaintTest, ButtonsClickOnReleaseInsideOnly)
{
    auto* button = new NGuiButton();
    // The button covers 100 to 150 across and 100 to 120 down, so 110, 110 is inside and 300, 300
    // outside.
    ASSERT_TRUE(button->Create(0, NGuiStyle::kVisible, 100, 100, 50, 20, nullptr, 7));
    journal.clear();
    auto post = [&](uint32_t message, int32_t x, int32_t y) {
        // Posted without a window and dispatched at once, so the manager picks the receiver by
        // capture, point or focus.
        EXPECT_TRUE(manager.PostMessage(nullptr, message, 1, Msg::PackPoint(x, y)));
        manager.DispatchPosted();
    };
    // Counts only the commands that reached the desktop, the button's parent, and passes over the
    // other entries.
    auto commands = [&] { return std::count(journal.begin(), journal.end(), "desk " + std::to_string(Msg::kCommand)); };

    post(Msg::kLeftButtonDown, 110, 110);
    EXPECT_EQ(button->GetVisualState(), 2);
    // The button still hears of a move far outside, as the capture keeps the mouse with it while
    // pressed. It shows as up there, but the press is not given up: coming back shows it down
    // again.
    post(Msg::kMouseMove, 300, 300);
    EXPECT_EQ(button->GetVisualState(), 0);
    post(Msg::kMouseMove, 110, 110);
    EXPECT_EQ(button->GetVisualState(), 2);
    post(Msg::kLeftButtonUp, 110, 110);
    EXPECT_EQ(commands(), 1);

    journal.clear();
    post(Msg::kLeftButtonDown, 110, 110);
    // Letting go outside cancels the click, yet the focus that the press brought stays.
    post(Msg::kLeftButtonUp, 300, 300);
    EXPECT_EQ(commands(), 0);
    EXPECT_EQ(manager.GetFocus(), button);

    // Space clicks on release only; no focus notices without BS_NOTIFY.
    journal.clear();
    manager.SendMessage(nullptr, Msg::kKeyDown, 57, 0);
    EXPECT_EQ(commands(), 0);
    manager.SendMessage(nullptr, Msg::kKeyUp, 57, 0);
    EXPECT_EQ(commands(), 1);
    manager.SetFocus(desktop);
    EXPECT_EQ(commands(), 1);
    // The message clicks with neither mouse nor key, and the count goes from 1 to 2.
    manager.SendMessage(button, NGuiMessage::kButtonClick, 0, 0);
    EXPECT_EQ(commands(), 2);

    // A toggle clicked twice: down (2), then up (1, the pointer on it).
    button->SetButtonType(NGuiButton::kToggle);
    manager.SendMessage(button, NGuiMessage::kButtonClick, 0, 0);
    EXPECT_EQ(button->GetVisualState(), 2);
    manager.SendMessage(button, NGuiMessage::kButtonClick, 0, 0);
    EXPECT_EQ(button->GetVisualState(), 1);
}

}  // namespace
