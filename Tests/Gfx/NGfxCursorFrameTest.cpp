/*
 * Checks that the engine's cursor appears once, in the right place, in frames presented by the
 * display back end, and that what it covered is restored correctly. The fixture opens a 640 x 480
 * full-screen mode on null presenters, fills the primary and both pages with one colour, and shows
 * a solid square as the pointer. Tests move a fake mouse, call UpdateCursor and PresentFrame, then
 * search the captured frame or the surfaces for pointer pixels. Two tests run UpdateCursor on a
 * second thread while the main one presents frames or swaps the image.
 */
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Gfx/NGfxCursor.h"
#include "Gfx/NGfxDX6Interface.h"
#include "Gfx/NGfxDX6System.h"
#include "Gfx/NGfxElement.h"
#include "Plat/PlatMessagePump.h"
#include "Plat/PlatWindowMessage.h"
#include "Support/NullPresenterCapture.h"
#include "Support/PixelProbe.h"
#include "Sys/NSysApplication.h"
#include "Sys/NSysMouseSeam.h"

namespace {

namespace Msg = PlatWindowMessage;

constexpr int32_t kSize = 6;
// This and the background are plain 565 values that differ, so a single comparison tells a pointer
// pixel from the rest.
constexpr uint16_t kPointer = 0xF81F;
constexpr uint16_t kBackground = 0x0421;

// A solid kSize x kSize pointer.
class SquareElement : public NGfxElement {
public:
    int32_t GetWidth() override { return kSize; }
    int32_t GetHeight() override { return kSize; }
    void Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject*) override
    {
        surface->SetColor(kPointer);
        surface->FillRect(x, y, x + kSize, y + kSize);
    }
};

// A mouse whose position another thread may move.
class MovingMouse : public NSysObject, public NSysMouseSeam {
public:
    NSYS_DECLARE_CLASS(MovingMouse, NSysObject);
    void GetPosition(int32_t& outX, int32_t& outY) override
    {
        // Each coordinate is atomic but the pair is not: a reader may get a new x with an old y.
        // That is still one position, so the tests count one whole square, not an exact place,
        // while the mouse is moving.
        outX = x.load();
        outY = y.load();
    }
    PlatRect GetClipRect() override { return {0, 0, 640, 480}; }
    bool SetClipRect(const PlatRect&) override { return true; }
    void SetExclusive(bool) override {}

    std::atomic<int32_t> x{0};
    std::atomic<int32_t> y{0};
};

// The frame on the display back end with null presenters and the engine's
// own cursor, in full screen (the pointer is where the mouse says); never Run.
class CursorApplication : public NSysApplication {
public:
    CursorApplication()
    {
        // The interface is created on the window, so the window has to exist first; the cursor is
        // bound last, once there is an interface to bind it to.
        video.Init();
        m_mainWindow.Create("cursor frame test", PlatRect{0, 0, 640, 480});
        videoInterface = static_cast<NGfxDX6Interface*>(video.CreateInterface(&m_mainWindow));
        m_videoInterface = videoInterface;
        m_video = videoInterface;
        m_cursor.Create(&NGfxCursor::s_classRecord);
        m_cursor->Bind(videoInterface);
        m_mouse = &mouse;
    }
    ~CursorApplication() override
    {
        // The cursor goes while the interface is still there. The mouse and the video system are
        // members of this class and are destroyed before the base destructor runs, so the base
        // must not keep pointers to them.
        m_cursor.Delete();
        m_mouse = nullptr;
        m_video = nullptr;
    }

    NGfxCursor& Cursor() { return *dynamic_cast<NGfxCursor*>(m_cursor.Get()); }
    PlatMainWindow& Window() { return m_mainWindow; }

    NGfxDX6System video;
    NGfxDX6Interface* videoInterface = nullptr;
    MovingMouse mouse;
};

// Pointer pixels in a frame: count and bounds.
struct Pointers {
    int32_t count = 0;
    // Starts inside out, so the first pixel found sets all four edges. With no pixel found it
    // stays that way, and the count has to be checked first.
    NGfxRect bounds{640, 480, 0, 0};
};

Pointers FindPointers(const std::vector<uint8_t>& frame, const NGfxRect& area = {0, 0, 640, 480})
{
    Pointers found;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            // Frames are 640 pixels wide with two bytes per pixel, low byte first, and no padding
            // between rows.
            const size_t at = (size_t(y) * 640 + size_t(x)) * 2;
            if ((frame[at] | frame[at + 1] << 8) != kPointer)
                continue;
            ++found.count;
            found.bounds.left = std::min(found.bounds.left, x);
            found.bounds.top = std::min(found.bounds.top, y);
            found.bounds.right = std::max(found.bounds.right, x + 1);
            found.bounds.bottom = std::max(found.bounds.bottom, y + 1);
        }
    }
    return found;
}

class CursorFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pump's state is not tied to this fixture, so it is reset before and after each test.
        PlatMessagePump::Reset();
        NGfxDisplayMode request;
        request.width = 640;
        request.height = 480;
        request.depth = 16;
        request.systemMemory = 1;
        request.fullScreen = 1;
        ASSERT_EQ(app.SetDisplayMode(request), 0);
        // The primary and both pages are filled before the cursor is shown, so whatever it saves
        // and puts back is known to be the background.
        for (NGfxSurface* surface :
             {app.videoInterface->GetPrimary(), app.videoInterface->GetPage(0), app.videoInterface->GetPage(1)}) {
            surface->SetColor(kBackground);
            surface->FillRect(0, 0, 640, 480);
        }
        // Tells the window that the pointer is over its client area; TearDown sends the opposite.
        NSysMainWindowProc(&app.Window(), Msg::kSetCursor, 0, Msg::kHitClient);
        app.SetCursorImage(&pointer);
        app.mouse.x = 100;
        app.mouse.y = 50;
        app.ShowCursor(true);
    }
    void TearDown() override
    {
        // The image belongs to the fixture, so the application lets go of it before the members
        // are destroyed.
        app.SetCursorImage(nullptr);
        NSysMainWindowProc(&app.Window(), Msg::kSetCursor, 0, Msg::kHitNowhere);
        PlatMessagePump::Reset();
    }

    // Declared before the application, so the capture is in place when it is built and outlives
    // it, as does the pointer image.
    NullPresenterCapture presenters;
    SquareElement pointer;
    CursorApplication app;
};

TEST_F(CursorFrame, ThePresentedFrameShowsThePointerAtTheMouse)
{
    // The mouse's thread moves the pointer; the next frame shows it there.
    app.mouse.x = 300;
    app.mouse.y = 200;
    app.UpdateCursor();
    app.PresentFrame();
    const Pointers shown = FindPointers(presenters.Last()->LastFrame());
    EXPECT_EQ(shown.count, kSize * kSize);
    EXPECT_EQ(shown.bounds, (NGfxRect{300, 200, 300 + kSize, 200 + kSize}));
    // The page drawn next holds no pointer.
    EXPECT_TRUE(PixelProbe(*app.videoInterface->GetBackPage()).IsFilled({0, 0, 640, 480}, kBackground));

    // Outside the mouse's clip rectangle nothing is drawn.
    app.mouse.x = 700;
    app.UpdateCursor();
    app.PresentFrame();
    EXPECT_EQ(FindPointers(presenters.Last()->LastFrame()).count, 0);
}

TEST_F(CursorFrame, SwitchingTheCursorOffRestoresThePrimaryAndThePage)
{
    // UpdateCursor alone draws on the primary, without a presented frame, at the position from
    // SetUp.
    app.UpdateCursor();
    EXPECT_EQ(PixelProbe(*app.videoInterface->GetPrimary()).At(100, 50), kPointer);
    app.ShowCursor(false);
    EXPECT_FALSE(app.Cursor().IsVisible());
    EXPECT_TRUE(PixelProbe(*app.videoInterface->GetPrimary()).IsFilled({0, 0, 640, 480}, kBackground));
    EXPECT_TRUE(PixelProbe(*app.videoInterface->GetFrontPage()).IsFilled({0, 0, 640, 480}, kBackground));
}

// While the pointer is out of the window the picture changes under its old
// place (another menu); no frame may put back what it covered there.
TEST_F(CursorFrame, APointerThatLeftTheWindowPutsNothingBackWhereItWas)
{
    constexpr uint16_t kNewPicture = 0x07E0;
    app.UpdateCursor();
    app.PresentFrame();
    // The pointer is reported outside the window first and the cursor updated, and only then is
    // the picture repainted, so anything put back later would show up as an old pixel.
    NSysMainWindowProc(&app.Window(), Msg::kSetCursor, 0, Msg::kHitNowhere);
    app.UpdateCursor();
    for (NGfxSurface* surface :
         {app.videoInterface->GetPrimary(), app.videoInterface->GetPage(0), app.videoInterface->GetPage(1)}) {
        surface->SetColor(kNewPicture);
        surface->FillRect(0, 0, 640, 480);
    }
    // One frame more than there are pages, so a late restore on either page would be seen.
    for (int32_t frame = 0; frame < 3; ++frame) {
        app.PresentFrame();
        const std::vector<uint8_t>& shown = presenters.Last()->LastFrame();
        int32_t old = 0;
        for (size_t at = 0; at + 1 < shown.size(); at += 2)
            old += (shown[at] | shown[at + 1] << 8) != kNewPicture ? 1 : 0;
        EXPECT_EQ(old, 0) << "frame " << frame;
    }
}

TEST_F(CursorFrame, APointerMovedFromAnotherThreadAppearsOnceInEveryFrame)
{
    app.UpdateCursor();
    std::atomic<bool> done{false};
    std::thread mover([&] {
        for (int32_t step = 0; !done.load(); ++step) {
            // x stays within 200 to 289 and y within 150 to 209. With the 6-pixel square and the
            // starting point at (100, 50), everything lies inside the area searched below.
            app.mouse.x = 200 + (step * 7) % 90;
            app.mouse.y = 150 + (step * 3) % 60;
            app.UpdateCursor();
        }
    });
    // Failures are counted, not asserted: leaving the test early would destroy a thread that has
    // not been joined, which ends the program.
    int32_t wrong = 0;
    for (int32_t frame = 0; frame < 1000; ++frame) {
        app.PresentFrame();
        // Around the pointer's path, where a trail would be.
        const Pointers shown = FindPointers(presenters.Last()->LastFrame(), {90, 40, 310, 230});
        // A second copy or a trail raises the count, a missing piece lowers it, and stray pixels
        // widen the bounds.
        if (shown.count != kSize * kSize || shown.bounds.Width() != kSize || shown.bounds.Height() != kSize)
            ++wrong;
    }
    // Must come before join, as the mover loops until it sees this flag.
    done = true;
    mover.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(CursorFrame, ThePointerMovesOnAnotherThreadWhileItsImageChanges)
{
    // ThreadSanitizer sees any look at the image outside the frame's lock.
    SquareElement other;
    std::atomic<bool> done{false};
    std::thread mover([&] {
        while (!done.load())
            app.UpdateCursor();
    });
    // Cycles through no image, the other one and the fixture's. The last step, 299, leaves
    // remainder 2, so the loop ends on the fixture's pointer, which the final frame must show in
    // full and which outlives the local one.
    for (int32_t change = 0; change < 300; ++change)
        app.SetCursorImage(change % 3 == 0 ? nullptr : change % 3 == 1 ? &other : &pointer);
    done = true;
    mover.join();
    app.UpdateCursor();
    app.PresentFrame();
    EXPECT_EQ(FindPointers(presenters.Last()->LastFrame()).count, kSize * kSize);
}

}  // namespace
