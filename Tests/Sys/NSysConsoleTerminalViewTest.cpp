#include <gtest/gtest.h>

#include <string>

#include "Sys/NSysConsoleTerminalView.h"

TEST(NSysConsoleTerminalView, ColoursMapToTheNearestBasicAnsiColour)
{
    struct Case {
        uint32_t colour;
        int code;
    };
    const Case cases[] = {
        {0x000000, 0},   // black text: the terminal's default
        {0xFF0000, 34},  // blue (0x00BBGGRR)
        {0x0000FF, 31},  // red
        {0x00FF00, 32}, {0x00FFFF, 33}, {0xFF00FF, 35}, {0xFFFF00, 36}, {0xFFFFFF, 37},
        {0xC00010, 34}, {0x303030, 0},  {0x80, 31},     {0x7F, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSysConsoleTerminalView::AnsiColor(c.colour), c.code) << std::hex << c.colour;
}

TEST(NSysConsoleTerminalView, FormatsLinesAndTitles)
{
    struct Case {
        const char* text;
        uint32_t colour;
        const char* expected;
    };
    const Case cases[] = {
        {"NORVO: x", 0xFF0000, "\x1b[34mNORVO: x\x1b[0m\n"},
        {"ERROR: y", 0x0000FF, "\x1b[31mERROR: y\x1b[0m\n"},
        {"APP: z", 0, "APP: z\n"},
        {"", 0, "\n"},
        // Outside text cannot move the cursor or start a sequence of its own.
        {"a\x1b[2Jb\tc\r", 0, "a?[2Jb\tc\n"},
        {"\x7f\x01", 0, "??\n"},
        // Windows-1252 becomes UTF-8; bytes the code page leaves out show as '?'.
        {"\x80 \xe9 \x81 \xff", 0, "\xe2\x82\xac \xc3\xa9 ? \xc3\xbf\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSysConsoleTerminalView::FormatLine(c.text, c.colour), c.expected) << c.text;

    EXPECT_EQ(NSysConsoleTerminalView::FormatTitle("fps 30\a"), "\x1b]0;fps 30?\a");
}
