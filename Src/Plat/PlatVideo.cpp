/*
 * Starts and stops SDL video, with s_started recording whether it is held, so that repeated Start
 * calls initialise it once and Stop releases it once. After SDL has picked a driver, Start gives
 * up one that shows nothing unless the hint asked for it. A failure leaves its number in
 * s_errorNumber and its text in SDL's own error string.
 */
#include "Plat/PlatVideo.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include <SDL.h>

#include "Plat/PlatCaseFold.h"

namespace {

bool s_started = false;
int s_errorNumber = -1;

// Drivers that show nothing. SDL falls back to them when it reaches no
// display, and the program would then run where nobody sees it.
constexpr const char* kUnseenDrivers[] = {"offscreen", "dummy"};

bool Unseen(const char* driver)
{
    for (const char* unseen : kUnseenDrivers) {
        if (PlatCaseFold::Equal(driver, unseen))
            return true;
    }
    return false;
}

// Whether SDL_VIDEODRIVER, a comma-separated list, names the driver.
bool Requested(const char* driver)
{
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view names = hint ? hint : "";
    const size_t length = std::strlen(driver);
    for (;;) {
        const size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        // The name is a slice of the list with no NUL of its own, so sizes are compared first. For
        // "dummy" in "x11,dummy", "x11" fails on size and the second name matches.
        if (name.size() == length && PlatCaseFold::CompareN(name.data(), driver, length) == 0)
            return true;
        if (comma == std::string_view::npos)
            return false;
        names.remove_prefix(comma + 1);
    }
}

}  // namespace

bool PlatVideo::Start()
{
    if (s_started)
        return true;
    // Cleared so that a value left by some earlier call is not taken for this failure's; if it is
    // still 0 afterwards, -1 is stored.
    errno = 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        s_errorNumber = errno != 0 ? errno : -1;
        return false;
    }
    // SDL returns null when no driver is active. The copy is still needed for the message after
    // the subsystem has quit.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (Unseen(driver.c_str()) && !Requested(driver.c_str())) {
        // Video is released before the error is set, so that shutting down cannot replace the
        // message.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("No display was reached (SDL fell back to its \"%s\" video driver).", driver.c_str());
        s_errorNumber = -1;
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
    // Video stays running after the query. The fallback size also serves when video runs but the
    // mode query fails.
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
