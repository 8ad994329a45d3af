/*
 * Wraps one SDL window behind a handle that is null before Create succeeds and after Destroy;
 * calls that need the window do nothing, or answer false or empty, without it. Size, position and
 * flags are asked of SDL each time, so they follow what the user does to the window. The pointer
 * is kept apart in an atomic, and posting and waking go straight to PlatMessagePump.
 */
#include "Plat/PlatMainWindow.h"

#include <cerrno>
#include <climits>

#include <SDL.h>

#include "Plat/PlatMessagePump.h"
#include "Plat/PlatVideo.h"

PlatMainWindow::~PlatMainWindow()
{
    Destroy();
}

bool PlatMainWindow::Create(const char* caption, const PlatRect& client)
{
    // An earlier window goes even when the checks below refuse the new one.
    Destroy();
    // Held in 64 bits so that a size beyond an int is refused before the casts below could cut it.
    const int64_t width = client.Width();
    const int64_t height = client.Height();
    if (!PlatVideo::Started() || width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) {
        m_errorNumber = -1;
        return false;
    }
    // Cleared so that a failure does not report an errno left by some earlier call.
    errno = 0;
    m_window = SDL_CreateWindow(caption ? caption : "", client.left, client.top, static_cast<int>(width),
                                static_cast<int>(height), SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!m_window) {
        m_errorNumber = errno != 0 ? errno : -1;
        return false;
    }
    return true;
}

void PlatMainWindow::Destroy()
{
    if (m_window) {
        SDL_DestroyWindow(m_window);
        // Lets the destructor follow an explicit Destroy without freeing the window twice.
        m_window = nullptr;
    }
}

bool PlatMainWindow::Visible() const
{
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) != 0;
}

std::string PlatMainWindow::Caption() const
{
    return m_window ? SDL_GetWindowTitle(m_window) : "";
}

PlatRect PlatMainWindow::ClientRect() const
{
    PlatRect rect;
    if (!m_window)
        return rect;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &width, &height);
    rect.left = x;
    rect.top = y;
    // Added in 64 bits, since x + width could overflow an int.
    rect.right = static_cast<int32_t>(int64_t{x} + width);
    rect.bottom = static_cast<int32_t>(int64_t{y} + height);
    return rect;
}

void PlatMainWindow::Show()
{
    if (m_window)
        SDL_ShowWindow(m_window);
}

void PlatMainWindow::Hide()
{
    if (m_window)
        SDL_HideWindow(m_window);
}

bool PlatMainWindow::SetFullScreen(bool fullScreen)
{
    if (!m_window)
        return false;
    return SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool PlatMainWindow::IsFullScreen() const
{
    // The desktop flag includes SDL's plain full-screen bit, so this test accepts either mode.
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool PlatMainWindow::IsMinimized() const
{
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
}

void PlatMainWindow::RestoreFromMaximized()
{
    // Tested first because SDL_RestoreWindow would also bring back a minimised window.
    if (m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED) != 0)
        SDL_RestoreWindow(m_window);
}

void PlatMainWindow::SetClientSize(int32_t width, int32_t height)
{
    if (m_window && width > 0 && height > 0)
        SDL_SetWindowSize(m_window, width, height);
}

void PlatMainWindow::SetPosition(int32_t x, int32_t y)
{
    if (m_window)
        SDL_SetWindowPosition(m_window, x, y);
}

void PlatMainWindow::Raise()
{
    if (m_window)
        SDL_RaiseWindow(m_window);
}

void PlatMainWindow::ShowSystemCursor(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void PlatMainWindow::GetPointer(int32_t& x, int32_t& y) const noexcept
{
    // Here x is the low half and y the high one, the reverse of PlatInputFeed's packing.
    const uint64_t packed = m_pointer.load();
    x = static_cast<int32_t>(static_cast<uint32_t>(packed));
    y = static_cast<int32_t>(static_cast<uint32_t>(packed >> 32));
}

void PlatMainWindow::SetPointer(int32_t x, int32_t y) noexcept
{
    m_pointer.store(uint64_t{static_cast<uint32_t>(x)} | uint64_t{static_cast<uint32_t>(y)} << 32);
}

void PlatMainWindow::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    PlatMessagePump::PostMessage(message, wParam, lParam);
}

void PlatMainWindow::Wake()
{
    PlatMessagePump::Wake();
}
