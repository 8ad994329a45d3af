#pragma once

#include <SDL.h>

#include <initializer_list>

#include "Plat/PlatInputFeed.h"
#include "Plat/PlatVideo.h"

// SDL input events as a test pushes them through SDL's queue to the feed,
// under the dummy video driver.
namespace SdlInputEvents {

inline SDL_Event Focus(bool gained)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

inline SDL_Event Motion(int32_t x, int32_t y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event Button(uint8_t button, bool down, int32_t x, int32_t y)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event Key(SDL_Scancode scancode, bool down, bool repeat = false)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    return e;
}

// Pushes the events, then hands everything SDL's queue holds to the feed.
inline void Pump(std::initializer_list<SDL_Event> events)
{
    for (SDL_Event e : events)
        SDL_PushEvent(&e);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        PlatInputFeed::Get().Feed(e);
}

}  // namespace SdlInputEvents
