// The run-time half of the application frame: the window procedure, the
// message pump, activation, display modes, frame presentation and the
// software cursor's ownership of the pointer.
#include <atomic>

#include "Plat/PlatMessagePump.h"
#include "Plat/PlatWindowMessage.h"
#include "Sys/NSysApplication.h"
#include "Sys/NSysFactorySeam.h"
#include "Sys/NSysGetTime.h"
#include "Sys/NSysGuiManagerSeam.h"
#include "Sys/NSysInputDeviceSeam.h"
#include "Sys/NSysMouseSeam.h"
#include "Sys/NSysSoundInterfaceSeam.h"
#include "Sys/NSysVideoInterfaceSeam.h"

namespace {

namespace Msg = PlatWindowMessage;

// Set by WM_SETCURSOR, read on the mouse's input thread.
std::atomic<bool> s_cursorInClient{false};

// A still screen's primary (pointer, load bar) is shown this often at most
// while no flip presents.
constexpr uint64_t kStillPresentMs = 50;

using Draw = NSysCursorSeam;

}  // namespace

intptr_t NSysMainWindowProc(PlatMainWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Messages that arrive with no current application, or with an alive count of zero, are
    // answered with 0.
    NSysApplication* app = NSysApplication::GetCurrent();
    if (app && NSysApplication::GetAliveCount() != 0)
        return app->WindowProc(window, message, wParam, lParam);
    return 0;
}

bool NSysApplication::IsCursorInClient() noexcept
{
    return s_cursorInClient.load();
}

intptr_t NSysApplication::WindowProc(PlatMainWindow*, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case Msg::kDestroy:
        m_quit = true;
        return 0;
    case Msg::kPaint:
        if (m_video)
            m_video->PaintPrimaryBlack();
        return 0;
    case Msg::kClose:
        m_quit = true;
        return 0;
    case Msg::kEraseBackground:
        return 1;
    case Msg::kActivateApp:
        // Set before OnActivate runs; it makes MainLoop wait for messages and PumpMessages leave
        // the input devices alone.
        m_inactive = wParam == 0;
        OnActivate(wParam == 1);
        return 0;
    case Msg::kSetCursor:
        if ((lParam & 0xFFFF) == Msg::kHitClient) {
            s_cursorInClient.store(true);
            // The system pointer is hidden when a software one can stand in: a cursor image
            // exists, the application is active, and the software cursor is on or the mode is full
            // screen.
            const bool softwarePointer = m_video && m_cursor && m_cursor->GetImage() &&
                                         (m_softwareCursorOn || m_video->IsModeFullScreen()) && !m_inactive;
            m_mainWindow.ShowSystemCursor(!softwarePointer);
        } else {
            m_mainWindow.ShowSystemCursor(true);
            s_cursorInClient.store(false);
        }
        return 1;
    case Msg::kSysCommand:
        if (wParam == Msg::kScMaximize) {
            // Maximizing is just noted here; a later PumpMessages carries it out, so the mode is
            // not switched from inside the window procedure.
            m_fullScreenToggleRequest = true;
            return 0;
        }
        return 0;
    case Msg::kPaletteChanged:
    case Msg::kQueryNewPalette:
        if (m_video && m_video->GetModeBits() == 8 && m_video->GetPrimarySurface())
            m_video->SetPaletteEntries(m_palette, 256);
        return message == Msg::kQueryNewPalette ? 1 : 0;
    case Msg::kMciNotify:
        if (wParam == Msg::kMciNotifySuccessful)
            OnMciNotify();
        return 0;
    default:
        return 0;
    }
}

int32_t NSysApplication::MainLoop()
{
    while (!m_quit) {
        // Blocks until a message is there instead of spinning; the PumpMessages call that follows
        // handles it.
        if (m_inactive)
            WaitForMessage();
        PumpMessages();
    }
    return 1;
}

bool NSysApplication::WaitForMessage()
{
    PlatMessagePump::Wait();
    return true;
}

bool NSysApplication::PumpMessages()
{
    RunRequestedExit();
    // A toggle asked for while a mode change runs waits for the next pump.
    if (m_video && m_fullScreenToggleRequest && !m_modeChangeRunning) {
        m_fullScreenToggleRequest = false;
        ToggleFullScreen();
    }
    PlatMessage message;
    while (PlatMessagePump::Peek(m_mainWindow, message))
        NSysMainWindowProc(&m_mainWindow, message.message, message.wParam, message.lParam);

    if (m_inputSystem && !m_inactive) {
        for (int32_t index = 0; index < m_inputSystem->DeviceCount(); ++index) {
            NSysInputDeviceSeam* device = m_inputSystem->DeviceAt(index);
            if (!device)
                continue;
            if (!device->IsAcquired())
                device->Acquire();
            device->ReadBuffered();
        }
    }
    if (auto* mouse = dynamic_cast<NSysMouseSeam*>(m_mouse)) {
        int32_t x = 0, y = 0;
        mouse->GetPosition(x, y);
        SetCursorPosition(x, y);
    }
    // PresentFrame also sets m_lastPresentTime, so regular flips hold this back: after a flip at
    // 1000, a pump at 1030 skips it (30 < 50) and one at 1050 presents a dirty primary.
    if (m_video && m_video->IsPrimaryDirty() && NSysGetTime() - m_lastPresentTime >= kStillPresentMs) {
        NSysCriticalSection::Guard guard(m_appLock);
        m_video->PresentPrimary();
        m_lastPresentTime = NSysGetTime();
    }
    return true;
}

int32_t NSysApplication::SetDisplayMode(const NGfxDisplayMode& request)
{
    if (!m_video)
        return -1;
    // The result is 0 on success and the callback's nonzero value on failure. The address of
    // request serves as context because the callback runs before this call returns.
    return ChangeDisplayMode(
        m_video->RequestsFullScreen(request),
        [](NSysVideoInterfaceSeam& video, const void* context) {
            return video.SetMode(*static_cast<const NGfxDisplayMode*>(context));
        },
        &request);
}

bool NSysApplication::ToggleFullScreen()
{
    if (!m_video)
        return true;
    const bool fullScreen = m_video->IsModeFullScreen();
    auto setCurrent = [](NSysVideoInterfaceSeam& video, const void* context) {
        return video.SetCurrentMode(*static_cast<const bool*>(context));
    };
    const bool toggled = !fullScreen;
    // A failed change leaves the cursor surfaces released and the sound paused, so the way back
    // runs the whole sequence again with the old state.
    if (ChangeDisplayMode(toggled, setCurrent, &toggled) != 0)
        ChangeDisplayMode(fullScreen, setCurrent, &fullScreen);
    return true;
}

// Callers check m_video first, since it is used here without a test. The callback gets its
// argument through context, so a lambda without captures can be passed.
int32_t NSysApplication::ChangeDisplayMode(bool fullScreen, int32_t (*setMode)(NSysVideoInterfaceSeam&, const void*),
                                           const void* context)
{
    // Held for the whole change, which keeps UpdateCursor on the input thread out. ShowCursor and
    // OnActivate take it again on this thread, so the lock must allow nesting.
    NSysCriticalSection::Guard guard(m_appLock);
    m_modeChangeRunning = true;
    m_previousFullScreen = m_video->IsModeFullScreen();
    if (m_cursor)
        m_cursor->ReleaseSurfaces();
    if (m_soundInterface)
        m_soundInterface->Pause();
    OnBeforeModeChange();

    PrepareWindowForMode(fullScreen);
    // Messages caused by showing or hiding the window are handled before the mode is set. While
    // m_modeChangeRunning is set, this pump starts no second toggle.
    PumpMessages();
    const int32_t result = setMode(*m_video, context);
    if (result != 0) {
        // Nothing is restored here: the caller tries another mode.
        m_modeChangeRunning = false;
        PumpMessages();
        return result;
    }
    RestyleWindowForMode();
    PumpMessages();

    const uint32_t width = m_video->GetModeWidth();
    const uint32_t height = m_video->GetModeHeight();
    const PlatRect screen{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    if (m_cursor)
        m_cursor->Rebuild();
    if (m_video->GetModeBits() == 8)
        m_video->SetPaletteEntries(m_palette, 256);
    if (auto* factory = dynamic_cast<NSysFactorySeam*>(m_factory.get()))
        factory->SetDisplayFormat(m_video->GetPixelFormatId());
    auto* mouse = dynamic_cast<NSysMouseSeam*>(m_mouse);
    if (mouse)
        mouse->SetExclusive(m_video->IsModeFullScreen());
    // Passing the current state draws no pointer; it just hides the system pointer again, or shows
    // it in windowed mode.
    ShowCursor(m_softwareCursorOn);
    if (NSysGuiManagerSeam* gui = NSysGuiManagerSeam::GetCurrent())
        gui->SetScreenRect(screen);
    if (m_soundInterface)
        m_soundInterface->Resume();
    // Marks the GUI's screen rectangle dirty, so it has to follow SetScreenRect: after a change to
    // 800 x 600, the whole new area is marked.
    OnActivate(true);
    OnAfterModeChange();
    if (mouse)
        mouse->SetClipRect(screen);
    m_modeChangeRunning = false;
    return 0;
}

void NSysApplication::PrepareWindowForMode(bool fullScreen)
{
    if (fullScreen) {
        // Recorded on the way out of windowed mode; a change between two full-screen modes would
        // otherwise replace the window's place with the full-screen rectangle.
        if (!m_previousFullScreen) {
            m_windowedRecord.valid = 1;
            m_windowedRecord.rect = m_mainWindow.ClientRect();
        }
        m_mainWindow.Show();
    } else if (m_previousFullScreen) {
        m_mainWindow.Hide();
    }
}

void NSysApplication::RestyleWindowForMode()
{
    // Full screen is the window's desktop full screen, set by the mode.
    if (m_video->IsModeFullScreen()) {
        m_mainWindow.Raise();
        return;
    }
    const int32_t width = static_cast<int32_t>(m_video->GetModeWidth());
    const int32_t height = static_cast<int32_t>(m_video->GetModeHeight());
    // The record supplies the old position, while the size comes from the new mode. Without a
    // record, -1 leaves the window where it is.
    if (m_windowedRecord.valid)
        SizeWindowToClient(m_windowedRecord.rect.left, m_windowedRecord.rect.top, width, height);
    else
        SizeWindowToClient(-1, -1, width, height);
    m_mainWindow.Show();
    m_mainWindow.Raise();
}

void NSysApplication::SizeWindowToClient(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!m_video || !m_mainWindow.Exists() || m_mainWindow.IsMinimized())
        return;
    m_mainWindow.SetClientSize(width, height);
    if (x != -1)
        m_mainWindow.SetPosition(x, y);
}

bool NSysApplication::LockBackBuffer()
{
    if (!m_video || !m_video->HasMode())
        return false;
    if (m_video->LockBackPage())
        return true;
    // The first failure is treated as lost surfaces: they are restored and the lock is tried once
    // more.
    m_video->RestoreLostSurfaces();
    return m_video->LockBackPage();
}

bool NSysApplication::UnlockBackBuffer()
{
    if (m_video)
        m_video->UnlockBackPage();
    return true;
}

void NSysApplication::GetPointerPosition(int32_t& x, int32_t& y) const
{
    x = 0;
    y = 0;
    // In a window the system's pointer is the truth; in full screen the mouse's.
    if (m_video && !m_video->IsModeFullScreen()) {
        m_mainWindow.GetPointer(x, y);
        return;
    }
    if (auto* mouse = dynamic_cast<NSysMouseSeam*>(m_mouse))
        mouse->GetPosition(x, y);
}

bool NSysApplication::PointerInsideMouseClip(int32_t x, int32_t y) const
{
    auto* mouse = dynamic_cast<NSysMouseSeam*>(m_mouse);
    if (!mouse)
        return true;
    const PlatRect clip = mouse->GetClipRect();
    // Right and bottom are exclusive: with a clip from 0 to 640, x = 639 is inside and 640 is not.
    return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
}

bool NSysApplication::PresentFrame()
{
    if (!m_video || !m_video->HasMode())
        return true;
    m_video->ResetBackPage();
    // Held until the pointer is off the back page again, so that UpdateCursor cannot change the
    // saved pixels halfway through.
    NSysCriticalSection::Guard guard(m_appLock);
    int32_t x = 0, y = 0;
    GetPointerPosition(x, y);
    const bool inside = PointerInsideMouseClip(x, y);
    // Record 1 keeps the pixels under the pointer on the back page, record 0 those on the
    // presented page. With the pointer outside the clip, record 1 is invalidated so that old
    // pixels are not carried on.
    if (m_cursor) {
        if (inside)
            m_cursor->Draw(m_video->GetBackPageSurface(), Draw::kSave | Draw::kDraw, 1);
        else
            m_cursor->InvalidatePage(1);
    }
    m_video->Flip();
    m_lastPresentTime = NSysGetTime();
    if (m_cursor) {
        // When pages cycle, the new back page was on screen until now and still carries the
        // pointer of record 0. It must be restored before CopyPage overwrites that record.
        if (m_video->CyclesPages())
            m_cursor->Draw(m_video->GetBackPageSurface(), Draw::kRestore, 0);
        m_cursor->CopyPage(1, 0);
    }
    NSysGuiManagerSeam* gui = NSysGuiManagerSeam::GetCurrent();
    // With two cycling pages the new back page lacks what was painted for this frame, so the
    // painted rectangles are copied from the front.
    if (m_video->CyclesPages() && m_video->GetPagesHeld() == 2 && gui && !gui->IsFullRedraw()) {
        const size_t count = gui->GetPaintedRectCount();
        for (size_t index = 0; index < count; ++index) {
            const PlatRect rect = gui->GetPaintedRect(index);
            m_video->CopyFrontToBack(rect.left, rect.top, rect.right, rect.bottom);
        }
    }
    // Record 0 now describes the pointer drawn before the flip. Restoring from it clears that
    // pointer from the back page, where it can remain without page cycling or arrive with the
    // copied rectangles.
    if (m_cursor)
        m_cursor->Draw(m_video->GetBackPageSurface(), Draw::kRestore, 0);
    return true;
}

void NSysApplication::ShowCursor(bool on)
{
    NSysCriticalSection::Guard guard(m_appLock);
    if (on) {
        m_mainWindow.ShowSystemCursor(false);
        // m_softwareCursorOn holds the old state until the end of the method, so a repeated call
        // does not draw a second time.
        if (!m_softwareCursorOn && m_cursor && m_video) {
            m_cursor->SetVisible(true);
            m_cursor->Draw(m_video->GetPrimarySurface(), Draw::kRestore | Draw::kSave | Draw::kDraw, 0);
        }
    } else {
        if (m_softwareCursorOn && m_cursor && m_video) {
            if (m_video->GetPagesHeld() > 1)
                m_cursor->Draw(m_video->GetFrontPageSurface(), Draw::kRestore, 0);
            m_cursor->Draw(m_video->GetPrimarySurface(), Draw::kRestore, 0);
            m_cursor->SetVisible(false);
            m_cursor->InvalidatePage(0);
            m_cursor->InvalidatePage(1);
        }
        if (!m_video || !m_video->IsModeFullScreen())
            m_mainWindow.ShowSystemCursor(true);
    }
    m_softwareCursorOn = on;
}

void NSysApplication::SetCursorImage(NSysObject* element)
{
    if (!m_cursor)
        return;
    NSysCriticalSection::Guard guard(m_appLock);
    if (element == m_cursor->GetImage())
        return;
    // The old image leaves the screen before it is exchanged, because the saved pixels belong to
    // its area. ShowCursor(false) also clears m_softwareCursorOn, which lets the later
    // ShowCursor(true) draw.
    const bool visible = m_cursor->IsVisible();
    if (visible)
        ShowCursor(false);
    m_cursor->SetImage(element);
    if (visible)
        ShowCursor(true);
}

void NSysApplication::SetCursorPosition(int32_t x, int32_t y)
{
    if (!m_cursor)
        return;
    NSysCriticalSection::Guard guard(m_appLock);
    m_cursor->SetPosition(x, y);
}

void NSysApplication::DrawOnPresentedPage(uint32_t flags)
{
    // The front page needs its own drawing in windowed mode, and in full screen when more than one
    // system-memory page is held. The caller has checked m_cursor and m_video.
    const bool keptApart =
        !m_video->IsModeFullScreen() || (m_video->IsModeSystemMemory() && m_video->GetPagesHeld() > 1);
    if (keptApart)
        m_cursor->Draw(m_video->GetFrontPageSurface(), flags, 0);
}

void NSysApplication::UpdateCursor()
{
    // The input thread calls this while the main thread changes the image.
    NSysCriticalSection::Guard guard(m_appLock);
    if (!m_cursor || !m_cursor->GetImage() || !m_video)
        return;
    if (auto* mouse = dynamic_cast<NSysMouseSeam*>(m_mouse)) {
        int32_t mouseX = 0, mouseY = 0;
        mouse->GetPosition(mouseX, mouseY);
        m_cursor->SetPosition(mouseX, mouseY);
    }
    int32_t x = 0, y = 0;
    GetPointerPosition(x, y);
    if (s_cursorInClient.load() && PointerInsideMouseClip(x, y)) {
        // The front page is restored while record 0 still has the old pixels; the primary draw
        // then saves new ones there, and the front page gets the pointer last.
        DrawOnPresentedPage(Draw::kRestore);
        m_cursor->Draw(m_video->GetPrimarySurface(), Draw::kRestore | Draw::kSave | Draw::kDraw, 0);
        m_cursor->SetVisible(m_softwareCursorOn);
        DrawOnPresentedPage(Draw::kDraw);
    } else {
        // Removes the pointer much as ShowCursor does, but m_softwareCursorOn stays as it is, so
        // the pointer returns when it re-enters the client area.
        if (m_video->GetPagesHeld() > 1)
            m_cursor->Draw(m_video->GetFrontPageSurface(), Draw::kRestore, 0);
        m_cursor->Draw(m_video->GetPrimarySurface(), Draw::kRestore, 0);
        m_cursor->SetVisible(false);
        m_cursor->InvalidatePage(0);
    }
}

void NSysApplication::SetDevicesAcquired(bool acquired)
{
    if (!m_inputSystem)
        return;
    for (int32_t index = 0; index < m_inputSystem->DeviceCount(); ++index) {
        NSysInputDeviceSeam* device = m_inputSystem->DeviceAt(index);
        if (!device)
            continue;
        if (!acquired)
            device->Unacquire();
        else if (!device->IsAcquired())
            device->Acquire();
    }
}

void NSysApplication::OnActivate(bool active)
{
    if (active) {
        if (m_soundInterface)
            m_soundInterface->Resume();
        SetDevicesAcquired(true);
        if (m_cursor) {
            NSysCriticalSection::Guard guard(m_appLock);
            m_cursor->Rebuild();
        }
        if (NSysGuiManagerSeam* gui = NSysGuiManagerSeam::GetCurrent())
            gui->AddDirty(gui->GetScreenRect());
        m_stopwatch.Resume();
    } else {
        // Deactivation runs the steps in reverse: stopwatch first, sound last.
        m_stopwatch.Pause();
        SetDevicesAcquired(false);
        if (m_soundInterface)
            m_soundInterface->Pause();
    }
}
