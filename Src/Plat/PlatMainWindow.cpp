#include "Plat/PlatMainWindow.h"

#include <cerrno>
#include <climits>

#include <SDL.h>

#include "Plat/PlatVideo.h"

PlatMainWindow::~PlatMainWindow()
{
    Destroy();
}

bool PlatMainWindow::Create(const char* caption, const PlatRect& client)
{
    Destroy();
    const int64_t width = client.Width();
    const int64_t height = client.Height();
    if (!PlatVideo::Started() || width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) {
        m_errorNumber = -1;
        return false;
    }
    errno = 0;
    m_window = SDL_CreateWindow(caption ? caption : "", client.left, client.top, static_cast<int>(width),
                                static_cast<int>(height), SDL_WINDOW_HIDDEN);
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
    rect.right = static_cast<int32_t>(int64_t{x} + width);
    rect.bottom = static_cast<int32_t>(int64_t{y} + height);
    return rect;
}
