#pragma once

#include <cstdint>

// Where the console shows what it holds. The console calls it with its own
// lock held, only while it is visible: the view must not log or call the
// console. This base shows nothing and serves a console without a terminal.
class NSysConsoleView {
public:
    virtual ~NSysConsoleView() = default;

    // A completed line and its colour (0x00BBGGRR; 0 is the default colour).
    virtual void ShowLine(const char* text, uint32_t colour);
    // The status text changed.
    virtual void ShowStatus(const char* text);
};
