#include "Plat/PlatVideo.h"

#include <cerrno>

#include <SDL.h>

namespace {

bool s_started = false;
int s_errorNumber = -1;

}  // namespace

bool PlatVideo::Start()
{
    if (s_started)
        return true;
    errno = 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        s_errorNumber = errno != 0 ? errno : -1;
        return false;
    }
    s_started = true;
    return true;
}

void PlatVideo::Stop()
{
    if (!s_started)
        return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s_started = false;
}

bool PlatVideo::Started() noexcept
{
    return s_started;
}

void PlatVideo::DesktopSize(int& width, int& height)
{
    SDL_DisplayMode mode;
    if (Start() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
        return;
    }
    width = kFallbackWidth;
    height = kFallbackHeight;
}

int PlatVideo::ErrorNumber() noexcept
{
    return s_errorNumber;
}

std::string PlatVideo::LastError()
{
    return SDL_GetError();
}
