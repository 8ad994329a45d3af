#include <memory>
#include <string>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

#include "Gfx/NGfxDX6Interface.h"
#include "Gfx/NGfxDX6Surface.h"
#include "Gfx/NGfxDX6System.h"
#include "Plat/PlatMessagePump.h"
#include "Plat/PlatSdlPresenter.h"
#include "Plat/PlatVideo.h"
#include "Plat/PlatWindowMessage.h"
#include "Support/FrameSeams.h"
#include "Support/NullPresenterCapture.h"
#include "Support/PixelProbe.h"
#include "Sys/NSysApplication.h"
#include "Sys/NSysGuiManagerSeam.h"
#include "Sys/NSysInputSystemSeam.h"

namespace {

namespace Msg = PlatWindowMessage;

// Supplies two input devices that log their calls. The application reaches them by index, mouse
// first, so that is also the order in which their events appear in the expected lists.
class RecordingInputSystem : public NSysObject, public NSysInputSystemSeam {
public:
    // Provides the class record through which the application's input system holder creates the
    // object.
    NSYS_DECLARE_CREATABLE_CLASS(RecordingInputSystem, NSysObject);

    bool Init() override { return true; }
    // No devices are created here: FrameApplication puts its own recording mouse in place.
    NSysObject* CreateMouse(PlatMainWindow*) override { return nullptr; }
    NSysObject* CreateKeyboard(PlatMainWindow*) override { return nullptr; }
    int32_t DeviceCount() override { return 2; }
    NSysInputDeviceSeam* DeviceAt(int32_t index) override
    {
        if (index == 0)
            return &mouseDevice;
        return index == 1 ? &keyboard : nullptr;
    }

    RecordingDevice mouseDevice{"mouse"};
    RecordingDevice keyboard{"keyboard"};
};

// The frame on the display back end with null presenters, a hidden window
// and recording seams; the application is never Run.
class FrameApplication : public NSysApplication {
public:
    // Builds what a normal start would, in order of need: the video system is initialised and the
    // window created before the interface that uses both. All the recorders share one event list,
    // which is what makes the order of calls between them testable. The caller's list must outlive
    // the application.
    explicit FrameApplication(FrameEvents& events)
    {
        video.Init();
        m_mainWindow.Create("frame test", PlatRect{0, 0, 640, 480});
        videoInterface = static_cast<NGfxDX6Interface*>(video.CreateInterface(&m_mainWindow));
        m_videoInterface = videoInterface;
        m_video = videoInterface;
        m_cursor.Create(&RecordingCursor::s_classRecord);
        // The holder creates the object from its class record and hands it back as a base type, so
        // the cast is needed to reach the recording members.
        cursor = dynamic_cast<RecordingCursor*>(m_cursor.Get());
        cursor->events = &events;
        m_inputSystem.Create(&RecordingInputSystem::s_classRecord);
        input = dynamic_cast<RecordingInputSystem*>(m_inputSystem.Get());
        input->mouseDevice.events = &events;
        input->keyboard.events = &events;
        mouse.events = &events;
        m_mouse = &mouse;
        sound.events = &events;
        m_soundInterface = &sound;
        gui.events = &events;
        // The current GUI manager is global, so only one FrameApplication can be in use at a time.
        NSysGuiManagerSeam::SetCurrent(&gui);
    }
    ~FrameApplication() override
    {
        // The global pointer and the base class's pointers are cleared here because the GUI, mouse
        // and sound recorders are members of this class, and those are destroyed before the base
        // class destructor runs.
        NSysGuiManagerSeam::SetCurrent(nullptr);
        m_cursor.Delete();
        m_inputSystem.Delete();
        m_mouse = nullptr;
        m_soundInterface = nullptr;
        m_video = nullptr;
    }

    void OnMciNotify() override { ++mciNotifications; }
    // Lets the cursor log page names instead of addresses. The names belong to the surfaces that
    // exist at the call, so the tests set a display mode first.
    void NameSurfaces()
    {
        cursor->surfaceNames = {{videoInterface->GetPage(0), "page0"},
                                {videoInterface->GetPage(1), "page1"},
                                {videoInterface->GetPrimary(), "primary"}};
    }

    bool Quit() const { return m_quit; }
    bool Inactive() const { return m_inactive; }
    bool ToggleRequested() const { return m_fullScreenToggleRequest; }
    void RequestToggle() { m_fullScreenToggleRequest = true; }
    // Reads the stopwatch twice, at least 3 ms apart. An unchanged value means it is paused.
    bool StopwatchRuns()
    {
        const uint32_t before = m_stopwatch.Elapsed();
        SDL_Delay(3);
        return m_stopwatch.Elapsed() != before;
    }
    PlatMainWindow& Window() { return m_mainWindow; }
    void SetSoftwareCursorFlag(bool on) { m_softwareCursorOn = on; }

    NGfxDX6System video;
    NGfxDX6Interface* videoInterface = nullptr;
    RecordingCursor* cursor = nullptr;
    RecordingInputSystem* input = nullptr;
    RecordingMouse mouse;
    RecordingSound sound;
    RecordingGui gui;
    int32_t mciNotifications = 0;
};

// The mode most tests ask for: 640 x 480 at 16 bits with pages in system memory, in a window
// unless the argument says otherwise.
NGfxDisplayMode GameRequest(uint8_t fullScreen = 0)
{
    NGfxDisplayMode request;
    request.width = 640;
    request.height = 480;
    request.depth = 16;
    request.systemMemory = 1;
    request.fullScreen = fullScreen;
    return request;
}

class Frame : public ::testing::Test {
protected:
    // The fixture's members, the application included, are already built when this runs. Resetting
    // the shared pump before and after a test keeps one test's messages and listeners away from
    // the next.
    void SetUp() override { PlatMessagePump::Reset(); }
    void TearDown() override { PlatMessagePump::Reset(); }

    // Declared before the application so that it is in place while the application is built and
    // outlives it. The event list comes before the application for the same reason.
    NullPresenterCapture presenters;
    FrameEvents events;
    FrameApplication app{events};
};

TEST_F(Frame, WindowProcServesEachMessage)
{
    struct Row {
        const char* name;
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        intptr_t result;
    };
    // The rows run in order on one application and their effects add up; the checks after the loop
    // look at the sum. That is why an unwanted effect of a row, such as a toggle or a second CD
    // notification, would show there.
    const Row rows[] = {
        {"erase background", Msg::kEraseBackground, 0, 0, 1},
        {"set cursor in the client area", Msg::kSetCursor, 0, Msg::kHitClient, 1},
        {"maximise", Msg::kSysCommand, Msg::kScMaximize, 0, 0},
        {"another system command", Msg::kSysCommand, 0xF020, 0, 0},
        {"CD track done", Msg::kMciNotify, Msg::kMciNotifySuccessful, 0, 0},
        {"CD aborted", Msg::kMciNotify, 4, 0, 0},
        {"palette query", Msg::kQueryNewPalette, 0, 0, 1},
        {"deactivate", Msg::kActivateApp, 0, 0, 0},
        {"close", Msg::kClose, 0, 0, 0},
        {"unknown", 0x7FFF, 0, 0, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NSysMainWindowProc(&app.Window(), row.message, row.wParam, row.lParam), row.result) << row.name;
    EXPECT_TRUE(NSysApplication::IsCursorInClient());
    EXPECT_TRUE(app.ToggleRequested()) << "a maximise only asks for the toggle";
    // Two CD messages were sent, but just the successful one is passed on; an aborted track is not
    // counted.
    EXPECT_EQ(app.mciNotifications, 1);
    EXPECT_TRUE(app.Inactive());
    EXPECT_FALSE(app.StopwatchRuns()) << "deactivation pauses the stopwatch";
    EXPECT_TRUE(app.Quit()) << "close only sets quit";
    // The cursor flag is static and was set by the client area row. A hit outside the client area
    // must clear it again.
    NSysMainWindowProc(&app.Window(), Msg::kSetCursor, 0, Msg::kHitNowhere);
    EXPECT_FALSE(NSysApplication::IsCursorInClient());
}

TEST_F(Frame, ActivationTakesAndLetsGoOfDevicesSoundAndTime)
{
    NSysMainWindowProc(&app.Window(), Msg::kActivateApp, 0, 0);
    EXPECT_EQ(events, (FrameEvents{"mouse.Unacquire", "keyboard.Unacquire", "sound.Pause"}));
    events.clear();
    // Activation marks the GUI's whole screen as dirty, so the rectangle set here is the one that
    // appears in the last event.
    app.gui.screen = {0, 0, 640, 480};
    NSysMainWindowProc(&app.Window(), Msg::kActivateApp, 1, 0);
    // Sound comes back first, then the devices in index order. The cursor is rebuilt and the
    // screen invalidated last.
    EXPECT_EQ(events, (FrameEvents{"sound.Resume", "mouse.Acquire", "keyboard.Acquire", "cursor.Rebuild",
                                   "gui.AddDirty 0,0,640,480"}));
    EXPECT_FALSE(app.Inactive());
    EXPECT_TRUE(app.StopwatchRuns());
}

TEST_F(Frame, PumpServesPostedMessagesThenDevicesOnlyWhileActiveThenThePointer)
{
    app.mouse.x = 12;
    app.mouse.y = 34;
    // A posted message waits in the queue until PumpMessages runs, unlike a direct call of the
    // window procedure, which acts at once.
    PlatMainWindow::PostMessage(Msg::kMciNotify, Msg::kMciNotifySuccessful, 0);
    app.PumpMessages();
    EXPECT_EQ(app.mciNotifications, 1);
    EXPECT_EQ(events, (FrameEvents{"mouse.Acquire", "mouse.ReadBuffered", "keyboard.Acquire", "keyboard.ReadBuffered",
                                   "cursor.SetPosition 12,34"}));
    events.clear();
    NSysMainWindowProc(&app.Window(), Msg::kActivateApp, 0, 0);
    // Drops the events of the deactivation itself, so the list below holds those of the pump
    // alone.
    events.clear();
    app.PumpMessages();
    // An inactive application leaves its devices alone but still moves the pointer.
    EXPECT_EQ(events, (FrameEvents{"cursor.SetPosition 12,34"}));
}

TEST_F(Frame, SetDisplayModeRunsItsStepsInOrder)
{
    app.SetSoftwareCursorFlag(false);
    EXPECT_EQ(app.SetDisplayMode(GameRequest()), 0);
    // Between the pause and the first rebuild the messages are pumped twice. The first pump
    // acquires the devices and the second finds them acquired and just reads them. The later
    // Resume, Rebuild and AddDirty are the steps of an activation without the acquires. AddDirty
    // comes after SetScreenRect, so it covers the new screen.
    const FrameEvents expected = {"cursor.ReleaseSurfaces",
                                  "sound.Pause",
                                  "mouse.Acquire",
                                  "mouse.ReadBuffered",
                                  "keyboard.Acquire",
                                  "keyboard.ReadBuffered",
                                  "cursor.SetPosition 0,0",
                                  "mouse.ReadBuffered",
                                  "keyboard.ReadBuffered",
                                  "cursor.SetPosition 0,0",
                                  "cursor.Rebuild",
                                  "mouse.SetExclusive 0",
                                  "gui.SetScreenRect 0,0,640,480",
                                  "sound.Resume",
                                  "sound.Resume",
                                  "cursor.Rebuild",
                                  "gui.AddDirty 0,0,640,480",
                                  "mouse.SetClipRect 0,0,640,480"};
    EXPECT_EQ(events, expected);

    events.clear();
    NGfxDisplayMode bad = GameRequest();
    // A width that is refused. The old cursor surfaces are already released and the sound paused
    // by then, and the list ends with the last step of a pump, so neither the rebuild nor the
    // resume has run.
    bad.width = 321;
    EXPECT_EQ(app.SetDisplayMode(bad), -1);
    EXPECT_EQ(events.front(), "cursor.ReleaseSurfaces");
    EXPECT_EQ(events.back(), "cursor.SetPosition 0,0") << "a failed mode leaves sound paused until a retry";
}

TEST_F(Frame, ToggleGoesToFullScreenAndBackAndWaitsOutAChange)
{
    ASSERT_EQ(app.SetDisplayMode(GameRequest()), 0);
    app.ToggleFullScreen();
    EXPECT_TRUE(app.videoInterface->IsModeFullScreen());
    EXPECT_TRUE(app.Window().IsFullScreen());
    // A maximise that arrives while the mode changes is served afterwards.
    PlatMainWindow::PostMessage(Msg::kSysCommand, Msg::kScMaximize, 0);
    // The toggle pumps messages while it changes the mode, so the posted maximise arrives in the
    // middle of it. It is kept as a request instead of starting a second change inside the first,
    // and the next PumpMessages carries it out, back to full screen.
    app.ToggleFullScreen();
    EXPECT_FALSE(app.videoInterface->IsModeFullScreen());
    EXPECT_TRUE(app.ToggleRequested()) << "pending while the change ran";
    app.PumpMessages();
    EXPECT_FALSE(app.ToggleRequested());
    EXPECT_TRUE(app.videoInterface->IsModeFullScreen());

    // A desktop that no longer matches the windowed depth: back to full screen.
    PlatDisplay::SetDesktopDepthForTest(32);
    app.ToggleFullScreen();
    // The depth is set on the class, not on an instance, so without this call it would outlast the
    // test.
    PlatDisplay::SetDesktopDepthForTest(0);
    EXPECT_TRUE(app.videoInterface->IsModeFullScreen());
    EXPECT_TRUE(app.videoInterface->HasMode());
}

TEST_F(Frame, PresentFrameCopiesThePaintedRectanglesToTheNextPage)
{
    ASSERT_EQ(app.SetDisplayMode(GameRequest()), 0);
    // The back page at this point is page 1; the presentation turns it into the front page.
    NGfxSurface* first = app.videoInterface->GetBackPage();
    ASSERT_TRUE(app.LockBackBuffer());
    // The whole page gets one colour, but just the two rectangles filled after it are reported as
    // painted. A copy of the whole page would carry this colour along, and the check for zeros
    // below would catch it.
    first->SetColor(0x1111);
    first->FillRect(0, 0, 640, 480);
    first->SetColor(0xF800);
    first->FillRect(10, 10, 20, 20);
    first->FillRect(100, 50, 110, 52);
    // PresentFrame is called with the page still locked and its origin moved. It must release the
    // lock and put the origin back to 0 itself.
    first->SetOrigin(5, 5);
    app.gui.painted = {{10, 10, 20, 20}, {100, 50, 110, 52}};
    app.NameSurfaces();
    events.clear();
    EXPECT_TRUE(app.PresentFrame());
    EXPECT_EQ(first->GetLockCount(), 0);
    EXPECT_EQ(first->GetOriginX(), 0);
    // Drawn on page 1 before the flip; page 0 is the back page after it.
    EXPECT_EQ(events, (FrameEvents{"cursor.Draw page1 20 1", "cursor.Draw page0 1 0", "cursor.CopyPage 1 0",
                                   "cursor.Draw page0 1 0"}));
    EXPECT_EQ(presenters.Last()->PixelAt(15, 15), 0xF800);

    NGfxSurface* next = app.videoInterface->GetBackPage();
    ASSERT_NE(next, first);
    PixelProbe probe(*next);
    EXPECT_TRUE(probe.IsFilled({10, 10, 20, 20}, 0xF800));
    EXPECT_TRUE(probe.IsFilled({100, 50, 110, 52}, 0xF800));
    EXPECT_TRUE(probe.IsFilled({0, 0, 10, 10}, 0)) << "only the painted rectangles";

    // After a full invalidation nothing is copied.
    app.gui.fullRedraw = true;
    ASSERT_TRUE(app.LockBackBuffer());
    next->SetColor(0x07E0);
    next->FillRect(0, 0, 640, 480);
    app.UnlockBackBuffer();
    app.PresentFrame();
    EXPECT_TRUE(PixelProbe(*app.videoInterface->GetBackPage()).IsFilled({10, 10, 20, 20}, 0xF800));
}

TEST_F(Frame, ThePointerOutsideTheMouseClipIsNotDrawn)
{
    ASSERT_EQ(app.SetDisplayMode(GameRequest(1)), 0);
    app.NameSurfaces();
    // Beyond the right edge of the 640 pixel wide screen. The page's saved pointer state is
    // invalidated where a draw would otherwise be logged.
    app.mouse.x = 700;
    events.clear();
    app.PresentFrame();
    EXPECT_EQ(events.front(), "cursor.InvalidatePage 1");
}

TEST_F(Frame, LockBackBufferRestoresLostPagesOrSkipsTheFrame)
{
    // Without a mode there is no page to lock, yet unlocking and presenting still report success,
    // so callers need no check of their own.
    EXPECT_FALSE(app.LockBackBuffer()) << "without a mode";
    EXPECT_TRUE(app.UnlockBackBuffer());
    EXPECT_TRUE(app.PresentFrame());
    ASSERT_EQ(app.SetDisplayMode(GameRequest()), 0);
    auto* page = static_cast<NGfxDX6Surface*>(app.videoInterface->GetBackPage());
    // With false the loss can be undone: locking restores the page and then succeeds.
    page->SimulateLoss(false);
    EXPECT_TRUE(app.LockBackBuffer());
    EXPECT_FALSE(page->IsLost());
    app.UnlockBackBuffer();
    // With true the page cannot be restored. The failed lock leaves the count at 0, so the caller
    // skips the frame and owes no unlock.
    page->SimulateLoss(true);
    EXPECT_FALSE(app.LockBackBuffer());
    EXPECT_EQ(page->GetLockCount(), 0);
}

TEST_F(Frame, APrimaryDrawnBetweenFlipsIsShownByThePump)
{
    ASSERT_EQ(app.SetDisplayMode(GameRequest()), 0);
    const int32_t shown = presenters.Last()->FrameCount();
    // Puts some time between the last frame shown and the drawing, so the next pump has a reason
    // to show the primary by itself.
    SDL_Delay(60);
    // No colour was set, so this fills with the reset colour, which is 0xFFFF at 16 bits.
    app.videoInterface->GetPrimary()->FillRect(0, 0, 8, 8);
    app.PumpMessages();
    EXPECT_EQ(presenters.Last()->FrameCount(), shown + 1);
    EXPECT_EQ(presenters.Last()->PixelAt(0, 0), 0xFFFF);
    NSysMainWindowProc(&app.Window(), Msg::kPaint, 0, 0);
    EXPECT_EQ(presenters.Last()->PixelAt(0, 0), 0) << "a repaint is black";
}

// The frame on SDL's dummy driver with the SDL presenter.
class SdlFrame : public ::testing::Test {
protected:
    void SetUp() override { PlatMessagePump::Reset(); }
    void TearDown() override { PlatMessagePump::Reset(); }

    // No presenter capture is declared here, so the application gets the SDL presenter. The event
    // list still has to come before the application that points to it.
    FrameEvents events;
    FrameApplication app{events};
};

// Logs each event as one number. Window events all share one SDL type, so their kind is added to
// 0x10000, which is above the range of SDL event types: focus gained, kind 12, becomes 0x1000C.
// The context is the caller's vector and must live until the listener is removed.
void CountEvent(const SDL_Event& event, void* context)
{
    auto* seen = static_cast<std::vector<uint32_t>*>(context);
    seen->push_back(event.type == SDL_WINDOWEVENT ? 0x10000u + event.window.event : event.type);
}

// Queues a window event as the system would send it. The window id ties it to the application's
// window, and SDL copies the event, so the local may go out of scope. Nothing happens until
// messages are pumped.
void PushWindowEvent(PlatMainWindow& window, uint8_t kind)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.windowID = SDL_GetWindowID(window.Handle());
    SDL_PushEvent(&event);
}

TEST_F(SdlFrame, ShowsAWindowAndReadsBackThePresentedPage)
{
    ASSERT_EQ(app.SetDisplayMode(GameRequest()), 0);
    EXPECT_TRUE(app.Window().Visible());
    auto* presenter = dynamic_cast<PlatSdlPresenter*>(app.videoInterface->GetPresenter());
    ASSERT_NE(presenter, nullptr);
    NGfxSurface* page = app.videoInterface->GetBackPage();
    page->SetColor(0x001F);
    page->FillRect(0, 0, 640, 480);
    page->SetColor(0xF800);
    page->FillRect(320, 240, 330, 250);
    app.PresentFrame();
    std::vector<uint8_t> shown;
    ASSERT_TRUE(presenter->ReadBack(shown));
    std::vector<uint8_t> front(640 * 480 * 2);
    PixelProbe probe(*app.videoInterface->GetFrontPage());
    const std::vector<uint32_t> pixels = probe.Read({0, 0, 640, 480});
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Splits each pixel with the low byte first to match the bytes read back: 0xF800 becomes
        // 0x00, 0xF8. The front page is read because the presentation has just flipped the drawn
        // page there.
        front[2 * i] = static_cast<uint8_t>(pixels[i]);
        front[2 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    }
    EXPECT_TRUE(shown == front);
}

// In a window the pointer is drawn where the system's pointer last moved;
// once it has left the window it is drawn nowhere, not at the edge it
// crossed.
TEST_F(SdlFrame, APointerThatLeftTheWindowIsNotDrawnAtItsEdge)
{
    ASSERT_EQ(app.SetDisplayMode(GameRequest()), 0);
    app.NameSurfaces();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(app.Window().Handle());
    // The last column of the 640 pixel wide window, so the position is still inside and the
    // pointer must be drawn.
    motion.motion.x = 639;
    motion.motion.y = 200;
    SDL_PushEvent(&motion);
    app.PumpMessages();
    // The pump logs a pointer move of its own. Clearing the list makes its first entry come from
    // PresentFrame, which is what the checks look at.
    events.clear();
    app.PresentFrame();
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events.front(), "cursor.InvalidatePage 1") << "drawn while inside";
    PushWindowEvent(app.Window(), SDL_WINDOWEVENT_LEAVE);
    app.PumpMessages();
    events.clear();
    app.PresentFrame();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "cursor.InvalidatePage 1");
}

TEST_F(SdlFrame, QuitFocusKeysMaximiseAndWake)
{
    ASSERT_EQ(app.SetDisplayMode(GameRequest()), 0);
    std::vector<uint32_t> seen;
    // Added after the mode is set, so events from showing the window are not expected in the list.
    PlatMessagePump::AddListener(&CountEvent, &seen);
    // The dummy driver never gives focus: a headless run pushes it.
    PushWindowEvent(app.Window(), SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_PushEvent(&key);
    app.PumpMessages();
    EXPECT_EQ(seen, (std::vector<uint32_t>{0x10000u + SDL_WINDOWEVENT_FOCUS_GAINED, SDL_KEYDOWN}));

    PushWindowEvent(app.Window(), SDL_WINDOWEVENT_FOCUS_LOST);
    app.PumpMessages();
    EXPECT_TRUE(app.Inactive());
    EXPECT_FALSE(app.StopwatchRuns());

    PushWindowEvent(app.Window(), SDL_WINDOWEVENT_MAXIMIZED);
    // Two pumps are needed because a maximise just asks for the toggle, which a later pump carries
    // out. The application is inactive by now, and the toggle works all the same.
    app.PumpMessages();
    app.PumpMessages();
    EXPECT_TRUE(app.videoInterface->IsModeFullScreen());
    PushWindowEvent(app.Window(), SDL_WINDOWEVENT_MAXIMIZED);
    app.PumpMessages();
    app.PumpMessages();
    EXPECT_FALSE(app.videoInterface->IsModeFullScreen());

    // WaitForMessage blocks this thread, so the wake has to come from another one. The delay gives
    // the wait time to begin; without a wake the test would hang here.
    std::thread waker([] {
        SDL_Delay(20);
        PlatMainWindow::Wake();
    });
    app.WaitForMessage();
    // A thread that is still joinable when it is destroyed ends the program, so it is joined
    // before going on.
    waker.join();

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(app.MainLoop(), 1) << "a quit ends the loop, even while inactive";
    // The listener holds the address of a local vector and has to go before the function returns.
    // It is removed with the same function and context it was added with.
    PlatMessagePump::RemoveListener(&CountEvent, &seen);
}

}  // namespace
