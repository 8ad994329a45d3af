#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Base/DialogIds.h"
#include "Support/FakeGameUi.h"
#include "UI/AppUi.h"

class IsoViewWindow;

// The in-game interface as the application sees it: the game's questions
// answered as FakeGameUi answers them, and the application's calls recorded
// in calls ("Init", "ShowHud", "DestroyAll", "FocusChat", "ShowCursorHint 43
// 2"), the per-frame ones only counted. With a window manager that has a
// desktop, Init makes a real playfield window (6000, hidden, at
// playfieldRect) linked to the World, ShowHud shows it and DestroyAll
// destroys it; the World's view is then its screen rectangle.
class FakeAppUi : public FakeGameUiOf<AppUi> {
public:
    void Init(World& world) override;
    void ShowHud() override;
    void DestroyAll() override;
    void RefreshCurrent() override { ++refreshes; }
    void ShadeCurrent() override { ++shades; }
    void FocusChat() override { calls.push_back("FocusChat"); }
    void ShowCursorHint(int32_t character, int32_t area) override
    {
        hints.push_back(std::to_string(character) + " " + std::to_string(area));
    }
    PlatRect ViewRect() const override;

    IsoViewWindow* playfield = nullptr;
    PlatRect playfieldRect{0, 0, 640, 424};
    // Each ViewRect: the World takes the rectangle in its draw.
    mutable int32_t viewReads = 0;
    int32_t refreshes = 0;
    int32_t shades = 0;
    std::vector<std::string> hints;
};
