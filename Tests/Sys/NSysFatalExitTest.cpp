#include <gtest/gtest.h>

#include <cstdio>

#include "Support/FatalExitCapture.h"
#include "Sys/NSysFatalExit.h"
#include "Sys/NSysLog.h"

namespace {

void LogToStderr(const char* text)
{
    std::fputs(text, stderr);
}

TEST(NSysFatalExitDeathTest, DefaultLogsTheTwoLinesWritesStderrAndEndsWithStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            NSysAddLogListener(LogToStderr);
            NSysFatalExit("Disk %s 100% gone");
        },
        testing::ExitedWithCode(1),
        "^APP: \\*\\*\\* Fatal Error \\*\\*\\*\nAPP: Disk %s 100% gone\nDisk %s 100% gone\n$");
}

TEST(NSysFatalExit, AReplacedHandlerGetsTheTextAndIsRestored)
{
    const NSysFatalHandler before = NSysSetFatalHandler(nullptr);
    {
        FatalExitCapture capture;
        NSysFatalExit("Unable to create application window (error 2).");
        NSysFatalExit(nullptr);
        EXPECT_EQ(capture.Messages(),
                  (std::vector<std::string>{"Unable to create application window (error 2).", ""}));
    }
    // Null installs the default, which the capture put back.
    EXPECT_EQ(NSysSetFatalHandler(before), before);
}

} // namespace
