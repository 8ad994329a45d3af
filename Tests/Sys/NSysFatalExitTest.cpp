/*
 * Checks that a fatal exit hands its text unchanged to the log, to stderr and to an exit with
 * status one, or to a handler set in its place.
 */
#include <gtest/gtest.h>

#include "Support/FakeTerminator.h"
#include "Support/FatalExitCapture.h"
#include "Support/LogCapture.h"
#include "Sys/NSysFatalExit.h"

namespace {

TEST(NSysFatalExit, DefaultLogsTheTwoLinesWritesStderrAndEndsWithStatusOne)
{
    FakeTerminator terminator;
    LogCapture log;
    testing::internal::CaptureStderr();
    // The percent signs would show if the text were used as a format.
    NSysFatalExit("Disk %s 100% gone");
    const std::string stderrText = testing::internal::GetCapturedStderr();

    EXPECT_EQ(log.Text(), "APP: *** Fatal Error ***\nAPP: Disk %s 100% gone\n");
    EXPECT_EQ(stderrText, "Disk %s 100% gone\n");
    EXPECT_EQ(terminator.Exits(), (std::vector<FakeTerminator::Exit>{{1, true}}));
}

TEST(NSysFatalExit, AReplacedHandlerGetsTheTextAndIsRestored)
{
    // Returns the handler set so far, which the last check expects to be the default.
    const NSysFatalHandler before = NSysSetFatalHandler(nullptr);
    {
        FatalExitCapture capture;
        NSysFatalExit("Unable to create application window (error 2).");
        NSysFatalExit(nullptr);
        EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"Unable to create application window (error 2).", ""}));
    }
    // Null installs the default, which the capture put back.
    EXPECT_EQ(NSysSetFatalHandler(before), before);
}

}  // namespace
