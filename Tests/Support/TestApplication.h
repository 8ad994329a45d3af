#pragma once

#include <functional>

#include "Sys/NSysApplication.h"

// An application on the fake engine (FakeEngine) that records its virtual
// calls as "app.<name>" events and runs a test's body as its main loop.
class TestApplication : public NSysApplication {
public:
    // File names in Windows form; null for none.
    TestApplication(const char* settingsFileName, const char* logFileName);

    std::function<void(TestApplication&)> mainLoop;
    std::function<void(TestApplication&)> onExit;

    int32_t MainLoop() override;
    intptr_t WindowProc(PlatMainWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnActivate(bool active) override;
    bool PreInit() override;
    bool PostInit() override;
    void OnExit() override;
    void UpdateCursor() override;
    void ShowAlreadyRunning() override;
    void OnVideoInitFailed() override;

    const NSysWindowRecord& WindowRecord() const noexcept { return m_windowRecord; }
    const NSysWindowRecord& ConsoleRecord() const noexcept { return m_consoleRecord; }
    const PlatMainWindow& MainWindow() const noexcept { return m_mainWindow; }
};
