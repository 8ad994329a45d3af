#include "Sys/NSysConsole.h"

#include <atomic>

#include "Plat/PlatDebugOutput.h"
#include "Plat/PlatEvent.h"
#include "Plat/PlatThread.h"
#include "Sys/NSysConsoleModel.h"
#include "Sys/NSysConsoleTerminalView.h"
#include "Sys/NSysCriticalSection.h"
#include "Sys/NSysDisplayLockCount.h"
#include "Sys/NSysLog.h"

namespace {

constexpr int32_t kStatusPeriodMs = 500;

// Lock order: the log lock (held around listeners) before the console lock.
// Under the console lock only the model and its view run; neither logs.
struct ConsoleState {
    NSysCriticalSection lock;
    NSysConsoleView nullView;
    NSysConsoleTerminalView terminalView;
    NSysConsoleModel model{DefaultView()};
    std::atomic<bool> running{false};
    std::atomic<NSysConsole::StatusCallback> statusCallback{nullptr};
    PlatEvent ready{false};
    PlatEvent stop{false};
    PlatThread thread;

    NSysConsoleView* DefaultView()
    {
        return PlatDebugOutput::IsStderrTerminal() ? static_cast<NSysConsoleView*>(&terminalView) : &nullView;
    }
};

// Never destroyed: the log listener may run during static destruction.
ConsoleState& State()
{
    static ConsoleState* const state = new ConsoleState;
    return *state;
}

}  // namespace

void NSysConsole::Start()
{
    ConsoleState& state = State();
    if (state.running)
        return;
    {
        NSysCriticalSection::Guard hold(state.lock);
        state.model.Open();
    }
    if (!state.thread.Start(&NSysConsole::ThreadMain)) {
        // The program runs on without a console.
        {
            NSysCriticalSection::Guard hold(state.lock);
            state.model.Close();
        }
        NSysLog("NORVO: App: Unable to start the console thread.\n");
        return;
    }
    state.ready.Wait(PlatEvent::kInfinite);
    state.running = true;
}

void NSysConsole::ThreadMain()
{
    ConsoleState& state = State();
    // Listening before "ready": text logged as soon as Start returns is shown.
    NSysAddLogListener(&NSysConsole::LogListener);
    state.ready.Set();
    while (!state.stop.Wait(kStatusPeriodMs))
        RefreshStatus();
    state.ready.Set();
}

void NSysConsole::Stop()
{
    ConsoleState& state = State();
    if (state.thread.IsStarted()) {
        state.stop.Set();
        state.ready.Wait(PlatEvent::kInfinite);
        state.thread.Join();
    }
    state.running = false;
    NSysCriticalSection::Guard hold(state.lock);
    state.model.Close();
}

void NSysConsole::RefreshStatus()
{
    // The callback runs with no console lock held: it may log.
    StatusCallback callback = State().statusCallback.load();
    const char* text = callback ? callback() : nullptr;
    NSysCriticalSection::Guard hold(State().lock);
    State().model.SetStatus(text);
}

void NSysConsole::LogListener(const char* text)
{
    // Text logged while a display surface is locked reaches the file, not the console.
    if (State().running && NSysDisplayLockCount::Read() == 0)
        AppendText(text);
}

void NSysConsole::AppendText(const char* text)
{
    NSysCriticalSection::Guard hold(State().lock);
    State().model.AppendText(text);
}

bool NSysConsole::IsVisible()
{
    NSysCriticalSection::Guard hold(State().lock);
    return State().model.IsVisible();
}

void NSysConsole::Show(bool visible)
{
    NSysCriticalSection::Guard hold(State().lock);
    State().model.Show(visible);
}

void NSysConsole::SetRect(const PlatRect& rect)
{
    NSysCriticalSection::Guard hold(State().lock);
    State().model.SetRect(rect);
}

bool NSysConsole::GetRect(PlatRect* rect)
{
    NSysCriticalSection::Guard hold(State().lock);
    return State().model.GetRect(rect);
}

void NSysConsole::SetStatusCallback(StatusCallback callback)
{
    State().statusCallback = callback;
}

void NSysConsole::SetPrefixColor(const char* prefix, uint32_t colour)
{
    NSysCriticalSection::Guard hold(State().lock);
    State().model.SetPrefixColor(prefix, colour);
}

void NSysConsole::SetView(NSysConsoleView* view)
{
    ConsoleState& state = State();
    NSysCriticalSection::Guard hold(state.lock);
    state.model.SetView(view ? view : state.DefaultView());
}
