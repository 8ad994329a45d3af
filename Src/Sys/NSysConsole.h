#pragma once

#include <cstdint>

#include "Plat/PlatRect.h"

class NSysConsoleView;

// The console window: every log line, coloured by its prefix, and a status
// line refreshed every 500 ms by a thread of its own. It is shown through a
// view, on a terminal the ANSI one; it starts hidden.
class NSysConsole {
public:
    // Returns the status text (copied at once), or null for none. Runs on the
    // console thread with no console lock held, so it may log.
    using StatusCallback = const char* (*)();

    // Starts the console thread and returns once the console exists; nothing
    // when it already runs.
    static void Start();
    // Stops the thread, closes the console and empties the colour map.
    static void Stop();

    static bool IsVisible();
    static void Show(bool visible);
    // The console's screen rectangle; GetRect is false while it is stopped.
    static void SetRect(const PlatRect& rect);
    static bool GetRect(PlatRect* rect);

    static void SetStatusCallback(StatusCallback callback);
    // Colour (0x00BBGGRR) of lines whose text before the first ':' is prefix.
    static void SetPrefixColor(const char* prefix, uint32_t colour);

    // Shows the console through view; null restores the default (the terminal
    // when stderr is one, else nothing). Not owned.
    static void SetView(NSysConsoleView* view);

private:
    static void ThreadMain();
    static void LogListener(const char* text);
    static void AppendText(const char* text);
    static void RefreshStatus();
};
