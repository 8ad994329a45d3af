/*
 * Stands in for the application by answering from members that a test sets and by writing the
 * actions asked of it to one list of texts, so their order can be checked.
 */
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "AI/GameApp.h"

// The application in plain members. Records, in order: "ShowCursor 1",
// "SetResourceGroup 2", "UnloadResourceGroup 0", "PresentFrame". A group in
// failingGroups fails to unload; the folders are the members.
class FakeGameApp : public GameApp {
public:
    void ShowCursor(bool show) override
    {
        cursorShown = show;
        calls.push_back("ShowCursor " + std::to_string(show));
    }
    bool CursorShown() const override { return cursorShown; }
    // No method here changes moviePlaying; the test starts and ends a movie by assigning it.
    bool MoviePlaying() const override { return moviePlaying; }
    void SetResourceGroup(int32_t group) override { calls.push_back("SetResourceGroup " + std::to_string(group)); }
    bool UnloadResourceGroup(int32_t group) override
    {
        calls.push_back("UnloadResourceGroup " + std::to_string(group));
        // The call is already recorded, so failed unloads show in calls too. With only 2 in
        // failingGroups, unloading 2 gives false and 0 gives true.
        return failingGroups.count(group) == 0;
    }
    void PresentFrame() override { calls.push_back("PresentFrame"); }
    NSysString LevelsFolder() const override { return levelsFolder; }
    NSysString SaveGamesFolder() const override { return saveGamesFolder; }

    bool moviePlaying = false;
    bool cursorShown = false;
    std::set<int32_t> failingGroups;
    NSysString levelsFolder = ".\\Levels\\";
    NSysString saveGamesFolder = ".\\SaveGames\\";
    std::vector<std::string> calls;
};
