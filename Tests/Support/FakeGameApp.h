#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Rules/GameApp.h"

// The application in plain members. Records, in order: "ShowCursor 1",
// "UnloadResourceGroup 0".
class FakeGameApp : public GameApp {
public:
    void ShowCursor(bool show) override
    {
        cursorShown = show;
        calls.push_back("ShowCursor " + std::to_string(show));
    }
    bool CursorShown() const override { return cursorShown; }
    bool MoviePlaying() const override { return moviePlaying; }
    void UnloadResourceGroup(int32_t group) override
    {
        calls.push_back("UnloadResourceGroup " + std::to_string(group));
    }

    bool moviePlaying = false;
    bool cursorShown = false;
    std::vector<std::string> calls;
};
