/*
 * Runs the console against a recording view and checks what reaches the screen, the log file or
 * neither. The fixture starts and shows the console before each test, and NSysLog is the one way
 * text gets in. From there complete lines go to the view, coloured by their prefix, while a file
 * set with NSysSetLogFile receives the raw text. The last test swaps in the terminal view and
 * reads its output back from a temporary stream.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "Support/FakeConsoleView.h"
#include "Sys/NSysConsole.h"
#include "Sys/NSysConsoleTerminalView.h"
#include "Sys/NSysDisplayLockCount.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemFile.h"

namespace {

using Line = FakeConsoleView::Line;

class NSysConsoleTest : public testing::Test {
protected:
    void SetUp() override
    {
        NSysConsole::SetView(&view);
        NSysConsole::Start();
        NSysConsole::Show(true);
    }

    void TearDown() override
    {
        // The console is stopped before its view is taken away, because the view is a member of
        // the fixture and dies right after this.
        NSysConsole::Stop();
        NSysConsole::SetView(nullptr);
        NSysConsole::SetStatusCallback(nullptr);
        NSysSetLogFile(nullptr);
    }

    FakeConsoleView view;
};

TEST_F(NSysConsoleTest, ShowsLoggedLinesInTheirPrefixColours)
{
    NSysLog("NORVO: Video: %dx%d", 640, 480);
    // Text without a newline is held back; the newline that opens the next call completes this
    // line.
    EXPECT_TRUE(view.Lines().empty());
    NSysLog("\nERROR: script %s\nAPP: Exiting...\nno colon here\n", "Menu.ini");
    EXPECT_EQ(view.Lines(), (std::vector<Line>{{"NORVO: Video: 640x480", 0xFF0000},
                                               {"ERROR: script Menu.ini", 0x0000FF},
                                               {"APP: Exiting...", 0},
                                               {"no colon here", 0}}));
    NSysConsole::SetPrefixColor("Chat", 0x00FF00);
    NSysLog("Chat: hello\n");
    EXPECT_EQ(view.Lines().back(), (Line{"Chat: hello", 0x00FF00}));
}

TEST_F(NSysConsoleTest, TextLoggedUnderADisplayLockReachesTheFileOnly)
{
    NSysMemFile file;
    NSysSetLogFile(&file);
    NSysDisplayLockCount::Raise();
    NSysLog("NORVO: locked\n");
    NSysDisplayLockCount::Lower();
    NSysLog("NORVO: unlocked\n");
    // The locked line is dropped from the view, not delayed: it does not turn up after the count
    // is lowered.
    EXPECT_EQ(view.Lines(), (std::vector<Line>{{"NORVO: unlocked", 0xFF0000}}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetData()), file.GetFileSize()),
              "NORVO: locked\nNORVO: unlocked\n");
}

const char* LoggingStatus()
{
    // The status callback runs without the console lock, so it may log.
    NSysLog("APP: status asked\n");
    return "fps 30";
}

TEST_F(NSysConsoleTest, RefreshesTheStatusFromItsThread)
{
    NSysConsole::SetStatusCallback(LoggingStatus);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The status comes from another thread, so the test polls every 20 ms and gives up after 10
    // seconds.
    while (view.Statuses().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(view.Statuses().empty());
    EXPECT_EQ(view.Statuses().front(), "fps 30");
    // The callback logs before it returns its text, so this line is already there once a status
    // has been seen.
    EXPECT_EQ(view.Lines().front(), (Line{"APP: status asked", 0}));
}

TEST_F(NSysConsoleTest, HidesAndStopsAndStartsAgain)
{
    NSysConsole::Show(false);
    EXPECT_FALSE(NSysConsole::IsVisible());
    NSysLog("APP: hidden\n");
    NSysConsole::Show(true);
    EXPECT_TRUE(NSysConsole::IsVisible());
    // Showing the console again does not replay what was logged while it was hidden.
    EXPECT_TRUE(view.Lines().empty());

    PlatRect rect;
    NSysConsole::SetRect({5, 6, 300, 200});
    ASSERT_TRUE(NSysConsole::GetRect(&rect));
    EXPECT_EQ(rect, (PlatRect{5, 6, 300, 200}));
    NSysConsole::Start();  // already running: nothing changes

    NSysConsole::Stop();
    EXPECT_FALSE(NSysConsole::GetRect(&rect));
    EXPECT_FALSE(NSysConsole::IsVisible());
    NSysLog("APP: stopped\n");
    NSysConsole::Stop();  // a second stop does nothing

    NSysConsole::Start();
    EXPECT_FALSE(NSysConsole::IsVisible());
    ASSERT_TRUE(NSysConsole::GetRect(&rect));
    // A restart goes back to the default rectangle and forgets {5, 6, 300, 200}.
    EXPECT_EQ(rect, (PlatRect{0, 0, 414, 240}));
    NSysConsole::Show(true);
    NSysLog("NORVO: again\n");
    EXPECT_EQ(view.Lines(), (std::vector<Line>{{"NORVO: again", 0xFF0000}}));
}

TEST(NSysConsoleTerminal, ShowsColouredLinesWhileTheLogFileKeepsThemExact)
{
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    NSysConsoleTerminalView view(terminal);
    NSysMemFile file;
    NSysSetLogFile(&file);
    NSysConsole::SetView(&view);
    NSysConsole::Start();
    NSysConsole::Show(true);
    NSysLog("NORVO: x\n");
    NSysLog("ERROR: y\n");
    NSysConsole::Stop();
    NSysConsole::SetView(nullptr);
    NSysSetLogFile(nullptr);

    // A stream open for both writing and reading must be repositioned before switching from one to
    // the other.
    std::rewind(terminal);
    char shown[128] = {};
    const size_t count = std::fread(shown, 1, sizeof shown - 1, terminal);
    std::fclose(terminal);
    EXPECT_EQ(std::string(shown, count), "\x1b[34mNORVO: x\x1b[0m\n\x1b[31mERROR: y\x1b[0m\n");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetData()), file.GetFileSize()), "NORVO: x\nERROR: y\n");
}

}  // namespace
