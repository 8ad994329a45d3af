#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Support/FakeAppMenus.h"
#include "Support/FakeAppUi.h"
#include "Support/FakeClock.h"
#include "Support/FakeMessageBox.h"
#include "Support/FakeTerminator.h"
#include "Support/LogCapture.h"
#include "Support/NullPresenterCapture.h"
#include "Support/ParkFolder.h"
#include "Support/ScopedEnvironment.h"

class NSysObject;
class RufkinApp;
class World;
struct GameServices;

// The real game application on a written park under SDL's dummy drivers,
// with fake menus and a fake in-game interface installed, null presenters, and the process's exit and
// message boxes recorded. Run goes through the program's start-up, then runs
// the test's body in place of the frame loop (Step runs frame passes), then
// the program's exit.
class ProgramHarness {
public:
    // withUi: the fake in-game interface is installed.
    explicit ProgramHarness(const char* commandLine, bool withUi = true);
    ~ProgramHarness();
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

    // body runs only when the start-up succeeded.
    void Run(const std::function<void(ProgramHarness&)>& body);
    // One frame pass each.
    void Step(int32_t passes = 1);
    RufkinApp& App();
    // The image the software cursor shows; null before any.
    NSysObject* CursorImage() const;
    // The 16-bit pixel last presented at (x, y); 0 before any.
    uint16_t PresentedPixel(int32_t x, int32_t y) const;
    // For a test about something else: the closing screen's wait ends at its
    // first frame, on an engine clock that starts again at 0 there.
    void EndClosingScreenAtOnce();

    FakeAppMenus menus;
    // Installed unless the harness was made without it.
    FakeAppUi ui;
    // Called after each frame drawn once the exit began (the closing screen).
    std::function<void()> onExitFrame;
    // Called when the application is made, before its start-up: a test that
    // wants the program's own menus or interface installs them here.
    std::function<void(RufkinApp&)> install;
    // Makes each game's World in place of the program's own, when set.
    std::function<std::unique_ptr<World>(const GameServices&)> makeWorld;
    ParkFolder park{SamplePark::kAll};
    LogCapture log;
    FakeTerminator terminator;
    FakeMessageBox boxes;

private:
    class HarnessApp;

    ScopedEnvironment m_runtime;
    ScopedEnvironment m_video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnvironment m_audio{"SDL_AUDIODRIVER", "dummy"};
    NullPresenterCapture m_presenters;
    std::string m_commandLine;
    bool m_withUi;
    std::unique_ptr<HarnessApp> m_app;
    std::optional<FakeClock> m_exitClock;
};
