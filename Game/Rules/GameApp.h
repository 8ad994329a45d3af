#pragma once

#include <cstdint>

// What the game controller asks of the application.
class GameApp {
public:
    virtual ~GameApp() = default;

    virtual void ShowCursor(bool show) = 0;
    virtual bool CursorShown() const = 0;
    virtual bool MoviePlaying() const = 0;
    virtual void UnloadResourceGroup(int32_t group) = 0;
};
