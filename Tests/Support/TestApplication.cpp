/*
 * Runs an NSysApplication on FakeEngine's video, input and sound classes. The overrides, apart
 * from WindowProc, pass their name to FakeEngine::Record, so a test can check the order of calls.
 * The mainLoop and onExit hooks let a test run its own code at those points.
 */
#include "Support/TestApplication.h"

#include "Support/FakeEngine.h"

TestApplication::TestApplication(const char* settingsFileName, const char* logFileName)
{
    appInfo.SetSettingsFileName(settingsFileName);
    appInfo.SetLogFileName(logFileName);
    appInfo.SetVideoSystemClass(FakeEngine::VideoSystemClass());
    appInfo.SetInputSystemClass(FakeEngine::InputSystemClass());
    appInfo.SetSoundSystemClass(FakeEngine::SoundSystemClass());
}

int32_t TestApplication::MainLoop()
{
    FakeEngine::Record("app.MainLoop");
    // Without a hook the loop ends at once, still returning 1.
    if (mainLoop)
        mainLoop(*this);
    return 1;
}

intptr_t TestApplication::WindowProc(PlatMainWindow*, uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

void TestApplication::OnActivate(bool active)
{
    // The flag is part of the entry, so gaining and losing activation can be told apart.
    FakeEngine::Record(active ? "app.OnActivate 1" : "app.OnActivate 0");
}

bool TestApplication::PreInit()
{
    // Recorded before the base call, so this entry precedes whatever the base's work records.
    FakeEngine::Record("app.PreInit");
    return NSysApplication::PreInit();
}

bool TestApplication::PostInit()
{
    FakeEngine::Record("app.PostInit");
    return NSysApplication::PostInit();
}

void TestApplication::OnExit()
{
    FakeEngine::Record("app.OnExit");
    if (onExit)
        onExit(*this);
}

void TestApplication::UpdateCursor()
{
    FakeEngine::Record("app.UpdateCursor");
}

void TestApplication::ShowAlreadyRunning()
{
    FakeEngine::Record("app.ShowAlreadyRunning");
    NSysApplication::ShowAlreadyRunning();
}

void TestApplication::OnVideoInitFailed()
{
    FakeEngine::Record("app.OnVideoInitFailed");
    NSysApplication::OnVideoInitFailed();
}
