#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "Sys/NSysConsoleView.h"

// Shows console lines on a terminal (stderr) in ANSI colours and the status as the
// terminal's title. Log text carries outside input (names, chat), so control
// bytes never reach the terminal; Windows-1252 text is sent as UTF-8.
class NSysConsoleTerminalView : public NSysConsoleView {
public:
    explicit NSysConsoleTerminalView(std::FILE* out = stderr) : m_out(out) {}

    void ShowLine(const char* text, uint32_t colour) override;
    void ShowStatus(const char* text) override;

    // The ANSI foreground code nearest to a colour (30-37), or 0 for the
    // terminal's default, which stands for the window's black text.
    static int AnsiColor(uint32_t colour);
    // One line as written to the terminal, ending in "\n".
    static std::string FormatLine(const char* text, uint32_t colour);
    // The sequence that sets the terminal's title.
    static std::string FormatTitle(const char* text);

private:
    void Write(const std::string& text);

    std::FILE* m_out;
};
