#pragma once

#include <cstdint>
#include <functional>

class FakeClock;
class FakeUiShell;
class NGuiWindow;
class ProgramHarness;
class UIBase;
class UIManager;
class World;

// What a test sees of a game in the program with the real in-game interface.
struct InGame {
    ProgramHarness& harness;
    UIManager& ui;
    World& world;
    FakeClock& clock;
    FakeUiShell& shell;

    // Frames of 16 ms on the fake clock.
    void Frames(int32_t count);
    // The pointer moves to (x, y) for a frame, then the left button clicks
    // there; the click arrives with the next frame.
    void Click(int32_t x, int32_t y);
    // A control notification as the control would send it.
    void Press(NGuiWindow* dialog, int32_t id, int32_t code = 0) const;
    bool Shown(int32_t dialog, int32_t id) const;
};

// The in-game window of the id as a dialog, made hidden if new.
UIBase* Dialog(UIManager& ui, int32_t id);

// A single-player Standard game in the setup record: a human "Ann" at seat 0
// against a smart computer at seat 1.
void SetUpGame(int32_t difficulty);

// The program with the real in-game interface over the park's "Menu.ini",
// the game of SetUpGame; body runs once the human's first turn waits for an
// action. One per test: the window manager is a singleton.
void PlayWithUi(const std::function<void(InGame&)>& body, int32_t difficulty = 0);
// The same in a program the caller set up; a start-up that fails the test.
void PlayWithUi(ProgramHarness& program, const std::function<void(InGame&)>& body, int32_t difficulty = 0);
