/*
 * Checks how the window manager routes input, delivers posted messages, and destroys, enables,
 * moves, stacks and tabs between windows. The windows are recording ones that write into one
 * shared journal, so an expected journal states both who got a message and in what order. Tests
 * clear the journal just before the step they look at, since creating windows and moving the focus
 * may write to it as well. Windows made without a parent are children of the desktop.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"

namespace Msg = PlatWindowMessage;

namespace {

using Journal = std::vector<std::string>;

// Has to match the form in which the recording windows write: their name, a space and the message
// number.
std::string Entry(const char* name, uint32_t message)
{
    return std::string(name) + " " + std::to_string(message);
}

class NGuiManagerTest : public GuiFixture {};

TEST_F(NGuiManagerTest, RoutesInputByFocusCaptureAndPoint)
{
    // The two windows share the square from 200, 200 to 300, 300, where the one made later lies in
    // front.
    RecordingWindow* back = Make("back", {100, 100, 300, 300});
    RecordingWindow* front = Make("front", {200, 200, 400, 400});

    // A move reaches the window under the point and leaves the focus alone.
    EXPECT_EQ(manager.SendMessage(nullptr, Msg::kMouseMove, 0, Msg::PackPoint(150, 150)), 1);
    // A null window leaves the choice of receiver to the manager. The answer is then the
    // receiver's own, 1 here, while -1 further down means that nobody took the message.
    EXPECT_EQ(journal, (Journal{Entry("back", Msg::kMouseMove)}));
    EXPECT_EQ(manager.GetFocus(), nullptr);
    EXPECT_EQ(manager.GetHover(), back);

    // A click moves the focus first; the front window takes the overlap.
    journal.clear();
    manager.SendMessage(nullptr, Msg::kLeftButtonDown, 1, Msg::PackPoint(250, 250));
    // The desktop is told between the focus change and the press, so the handler of the press
    // already finds the focus moved.
    EXPECT_EQ(journal, (Journal{Entry("front", Msg::kSetFocus), Entry("desk", Msg::kNotify),
                                Entry("front", Msg::kLeftButtonDown)}));
    EXPECT_EQ(manager.GetFocus(), front);

    // Keys go to the focus.
    journal.clear();
    EXPECT_EQ(manager.SendMessage(nullptr, Msg::kKeyDown, 57, 0), 1);
    EXPECT_EQ(journal, (Journal{Entry("front", Msg::kKeyDown)}));

    // Capture takes every mouse message, even over other windows; its
    // release in a button-up makes the window under the point the hover.
    manager.SetCapture(back);
    back->releaseOnUp = true;
    journal.clear();
    // The point lies in front alone, so its arrival at back shows that capture wins over position.
    // In client coordinates x is 350 - 100 = 250.
    manager.SendMessage(nullptr, Msg::kMouseMove, 0, Msg::PackPoint(350, 350));
    EXPECT_EQ(journal, (Journal{Entry("back", Msg::kMouseMove)}));
    EXPECT_EQ(back->clientX, 250);
    manager.SendMessage(nullptr, Msg::kLeftButtonUp, 0, Msg::PackPoint(350, 350));
    EXPECT_EQ(manager.GetCapture(), nullptr);
    EXPECT_EQ(manager.GetHover(), front);

    // Points left of and above a window arrive signed in client coordinates.
    manager.SetCapture(back);
    // The window's corner is at 100, 100, so 90 becomes -10 and 80 becomes -20.
    manager.SendMessage(nullptr, Msg::kMouseMove, 0, Msg::PackPoint(90, 80));
    EXPECT_EQ(back->clientX, -10);
    EXPECT_EQ(back->clientY, -20);
    manager.ReleaseCapture();

    // A disabled front window takes the hit and drops it.
    manager.EnableWindow(front, false);
    journal.clear();
    // back contains this point as well and must not get the press in place of front.
    EXPECT_EQ(manager.SendMessage(nullptr, Msg::kLeftButtonDown, 1, Msg::PackPoint(250, 250)), -1);
    EXPECT_TRUE(journal.empty());
    // No focus: keys answer -1; other messages without a window too.
    manager.SetFocus(nullptr);
    EXPECT_EQ(manager.SendMessage(nullptr, Msg::kKeyDown, 57, 0), -1);
    EXPECT_EQ(manager.SendMessage(nullptr, Msg::kCommand, 0, 0), -1);
}

TEST_F(NGuiManagerTest, PointsPackSignedHalves)
{
    // Each coordinate keeps sixteen bits. -3 fits and comes back; -40000 does not, and comes back
    // as its low half, 65536 - 40000 = 25536.
    const intptr_t packed = Msg::PackPoint(-3, -40000);
    // Negative coordinates must not spread their sign into the upper half of a 64-bit lParam.
    EXPECT_EQ(packed & ~intptr_t{0xFFFFFFFF}, 0);
    EXPECT_EQ(Msg::PointX(packed), -3);
    EXPECT_EQ(Msg::PointY(packed), static_cast<int16_t>(-40000 & 0xFFFF));
    EXPECT_EQ(Msg::PointY(Msg::PackPoint(7, -1)), -1);
}

TEST_F(NGuiManagerTest, ScheduledParentGetsDestroyAfterItsChildrenAndTheirPostsAreDropped)
{
    RecordingWindow* parent = Make("parent", {10, 10, 200, 200});
    RecordingWindow* a = Make("a", {0, 0, 20, 20}, parent);
    RecordingWindow* b = Make("b", {30, 0, 50, 20}, parent);
    EXPECT_TRUE(manager.PostMessage(a, Msg::kCommand, 0, 0));
    EXPECT_TRUE(manager.PostMessage(parent, Msg::kCommand, 0, 0));
    // From here on IsWindow denies the whole subtree, although the windows live until
    // DispatchPosted and still get what was posted before.
    manager.ScheduleDestroy(parent);
    EXPECT_FALSE(manager.IsWindow(parent));
    EXPECT_FALSE(manager.IsWindow(b));
    // What b posts while it goes is dropped with its parent.
    b->destroyOthers = [&] { EXPECT_TRUE(manager.PostMessage(parent, Msg::kCommand, 0, 0)); };
    journal.clear();
    manager.DispatchPosted();
    // Earlier posts come first, then the destroy messages: the children from the last to the
    // first, and the parent after them.
    EXPECT_EQ(journal, (Journal{Entry("a", Msg::kCommand), Entry("parent", Msg::kCommand), Entry("b", Msg::kDestroy),
                                Entry("a", Msg::kDestroy), Entry("parent", Msg::kDestroy)}));
    journal.clear();
    // A second round shows that the post made by b was dropped and not merely put off.
    manager.DispatchPosted();
    EXPECT_TRUE(journal.empty());

    // A window scheduled and then destroyed directly gets nothing later.
    RecordingWindow* lone = Make("lone", {0, 0, 5, 5});
    EXPECT_TRUE(manager.PostMessage(lone, Msg::kCommand, 0, 0));
    manager.ScheduleDestroy(lone);
    // The direct call overtakes the schedule, so both the post and the scheduled destroy still
    // waiting must be forgotten.
    lone->Destroy();
    journal.clear();
    manager.DispatchPosted();
    EXPECT_TRUE(journal.empty());
}

TEST_F(NGuiManagerTest, DestroyTakesTheWholeSubtreeAndWindowsMayDestroyThemselves)
{
    RecordingWindow* parent = Make("parent", {10, 10, 200, 200});
    RecordingWindow* child = Make("child", {0, 0, 50, 50}, parent);
    RecordingWindow* grandchild = Make("grand", {0, 0, 10, 10}, child);
    RecordingWindow* owned = Make("owned", {300, 300, 310, 310});
    // owned is a child of the desktop, so this link alone makes it go with parent.
    owned->SetOwner(parent);
    // The focus sits two levels down, so clearing it takes more than a look at the window being
    // destroyed.
    manager.SetFocus(grandchild);
    parent->Destroy();
    for (NGuiWindow* window : {static_cast<NGuiWindow*>(parent), static_cast<NGuiWindow*>(child),
                               static_cast<NGuiWindow*>(grandchild), static_cast<NGuiWindow*>(owned)})
        EXPECT_FALSE(manager.IsWindow(window));
    EXPECT_EQ(manager.GetFocus(), nullptr);

    // A window whose own WM_DESTROY handler destroys a sibling and itself.
    RecordingWindow* self = Make("self", {0, 0, 10, 10});
    RecordingWindow* other = Make("other", {0, 0, 10, 10});
    self->destroyOthers = [&] {
        other->Destroy();
        self->Destroy();
    };
    // Scheduled and not called directly, so the handler removes windows while DispatchPosted is
    // still at work.
    manager.ScheduleDestroy(self);
    manager.DispatchPosted();
    EXPECT_FALSE(manager.IsWindow(other));

    // The desktop itself.
    RecordingWindow* left = Make("left", {0, 0, 10, 10});
    RecordingWindow* leaf = Make("leaf", {0, 0, 5, 5}, left);
    // Comes last because it takes away the desktop that other windows need as their parent.
    desktop->Destroy();
    EXPECT_EQ(manager.GetDesktop(), nullptr);
    EXPECT_FALSE(manager.IsWindow(left));
    EXPECT_FALSE(manager.IsWindow(leaf));
    EXPECT_FALSE(manager.IsWindow(desktop));
}

TEST_F(NGuiManagerTest, EnableMemoryKeepsWhatChildrenWereAcrossCycles)
{
    RecordingWindow* dialog = Make("dialog", {0, 0, 100, 100});
    RecordingWindow* button = Make("button", {0, 0, 10, 10}, dialog);
    RecordingWindow* other = Make("other", {20, 0, 30, 10}, dialog);
    // Disabling a parent disables its children but remembers what each one was. Enabling dialog
    // again therefore leaves button disabled and brings other back.
    manager.EnableWindow(button, false);
    manager.EnableWindow(dialog, false);
    manager.EnableWindow(dialog, true);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_TRUE(other->IsEnabled());
    EXPECT_EQ(other->GetVisualState(), 0);
    // A disabled window shows state 3, an enabled one at rest 0.
    EXPECT_EQ(button->GetVisualState(), 3);

    // A child disabled between two cycles stays disabled after the second.
    manager.EnableWindow(other, false);
    manager.EnableWindow(dialog, false);
    manager.EnableWindow(dialog, true);
    EXPECT_FALSE(other->IsEnabled());
    // button has been remembered as disabled through two cycles. Enabling it directly must replace
    // that, so the next cycle takes it down with dialog and brings it back enabled.
    manager.EnableWindow(button, true);
    manager.EnableWindow(dialog, false);
    EXPECT_FALSE(button->IsEnabled());
    manager.EnableWindow(dialog, true);
    EXPECT_TRUE(button->IsEnabled());
}

TEST_F(NGuiManagerTest, SetWindowPosSendsItsMessagesInOrder)
{
    RecordingWindow* window = Make("w", {10, 10, 60, 60});
    const std::string changing = Entry("w", Msg::kWindowPosChanging), minMax = Entry("w", Msg::kGetMinMaxInfo),
                      calc = Entry("w", Msg::kNcCalcSize), changed = Entry("w", Msg::kWindowPosChanged),
                      move = Entry("w", Msg::kMove), size = Entry("w", Msg::kSize);
    struct Case {
        uint32_t flags;
        Journal expected;
    };
    // kGetMinMaxInfo is sent only where the size may change, and kMove or kSize closes the
    // sequence to say which did. With neither, and the changing message suppressed, one message
    // remains. The cases share a window, which the first leaves 30 x 30 and the second moves to
    // 20, 20.
    const Case cases[] = {
        {NGuiSwp::kNoMove | NGuiSwp::kNoZOrder, {changing, minMax, calc, changed, size}},
        {NGuiSwp::kNoSize | NGuiSwp::kNoZOrder, {changing, calc, changed, move}},
        {NGuiSwp::kNoSize | NGuiSwp::kNoMove | NGuiSwp::kNoSendChanging, {changed}},
    };
    for (const Case& c : cases) {
        journal.clear();
        manager.SetWindowPos(window, NGuiInsertAfter::Top(), 20, 20, 30, 30, c.flags);
        EXPECT_EQ(journal, c.expected) << c.flags;
    }

    // The changing handler may change the record.
    window->changeX = 77;
    // The handler replaces x 5 by 77 and leaves the rest, so the right edge is 77 + 30 = 107 and
    // the bottom 6 + 30 = 36.
    manager.MoveWindow(window, 5, 6, 30, 30);
    EXPECT_EQ(window->GetWindowRect(), (NGfxRect{77, 6, 107, 36}));
}

TEST_F(NGuiManagerTest, StackingRaisesAncestorsAndLowers)
{
    RecordingWindow* a = Make("a", {0, 0, 100, 100});
    RecordingWindow* a1 = Make("a1", {0, 0, 10, 10}, a);
    RecordingWindow* a2 = Make("a2", {0, 0, 10, 10}, a);
    RecordingWindow* b = Make("b", {0, 0, 100, 100});
    // Children are kept from back to front, so the last child is the topmost. Raising a1 above a2
    // also raises its parent a above b, or a1 would stay covered.
    manager.BringToTop(a1);
    EXPECT_EQ(a->GetLastChild(), a1);
    EXPECT_EQ(desktop->GetLastChild(), a);
    EXPECT_EQ(manager.WindowFromPoint(5, 5, false), a1);
    manager.SetWindowPos(a, NGuiInsertAfter::Bottom(), 0, 0, 0, 0, NGuiSwp::kNoMove | NGuiSwp::kNoSize);
    EXPECT_EQ(desktop->GetFirstChild(), a);
    EXPECT_EQ(manager.WindowFromPoint(5, 5, false), b);
    // After(a1) puts a2 just in front of a1. Unlike BringToTop this leaves the ancestors alone, so
    // a stays at the back of the desktop.
    manager.SetWindowPos(a2, NGuiInsertAfter::After(a1), 0, 0, 0, 0, NGuiSwp::kNoMove | NGuiSwp::kNoSize);
    EXPECT_EQ(a->GetLastChild(), a2);
    EXPECT_EQ(desktop->GetFirstChild(), a);
}

TEST_F(NGuiManagerTest, TabStopsWrapAndSkipHiddenAndDisabledWindows)
{
    RecordingWindow* one = Make("one", {0, 0, 10, 10}, nullptr, NGuiStyle::kTabStop);
    RecordingWindow* two = Make("two", {0, 0, 10, 10}, nullptr, NGuiStyle::kTabStop);
    RecordingWindow* three = Make("three", {0, 0, 10, 10}, nullptr, NGuiStyle::kTabStop);
    RecordingWindow* plain = Make("plain", {0, 0, 10, 10});
    // Without a focus there is no window to start from, and the answer is false.
    EXPECT_FALSE(manager.FocusNextTabStop());
    manager.SetFocus(one);
    manager.EnableWindow(two, false);
    // two is disabled, so the step from one lands on three. The next step passes plain, which is
    // no tab stop, and wraps round to one.
    EXPECT_TRUE(manager.FocusNextTabStop());
    EXPECT_EQ(manager.GetFocus(), three);
    EXPECT_TRUE(manager.FocusNextTabStop());
    EXPECT_EQ(manager.GetFocus(), one);
    // Back from the last window past a hidden and a disabled one.
    manager.ShowWindow(three, 0);
    manager.SetFocus(plain);
    // A search may start at a window that is no tab stop itself. Going back from plain it passes
    // three, now hidden, and two, still disabled.
    EXPECT_TRUE(manager.FocusPrevTabStop());
    EXPECT_EQ(manager.GetFocus(), one);
    // With no other stop left the focus stays.
    EXPECT_TRUE(manager.FocusPrevTabStop());
    EXPECT_EQ(manager.GetFocus(), one);
}

}  // namespace
