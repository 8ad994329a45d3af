#pragma once

#include <cstdint>

#include "Sys/NSysString.h"

// What the game controller asks of the application.
class GameApp {
public:
    virtual ~GameApp() = default;

    virtual void ShowCursor(bool show) = 0;
    virtual bool CursorShown() const = 0;
    virtual bool MoviePlaying() const = 0;
    // The resource manager's groups: the group that loads go into, and the
    // unload of a whole group (false when it failed).
    virtual void SetResourceGroup(int32_t group) = 0;
    virtual bool UnloadResourceGroup(int32_t group) = 0;
    // Shows one frame now: the back buffer with the window manager and the
    // on-screen texts drawn, presented (the load screen needs it before a
    // long load).
    virtual void PresentFrame() = 0;
    // The installed folders (Windows form, ending in '\').
    virtual NSysString LevelsFolder() const = 0;
    virtual NSysString SaveGamesFolder() const = 0;
};
