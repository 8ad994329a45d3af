/*
 * Checks where NSysLog sends a formatted message and in what form. Text goes to the debug output,
 * then to the log file if one is set, then to the listeners. The recording sinks append to one
 * shared vector, so its order is the order of delivery. The fixture takes down the file and the
 * debug sink after each test, and the other tests read the text back from an in-memory file or a
 * LogCapture.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Plat/PlatDebugOutput.h"
#include "Support/LogCapture.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemFile.h"

namespace {

// Shared by the debug sink, the file and the listener; each entry starts with the name of its
// source.
std::vector<std::string> g_outputs;

void RecordListener(const char* text)
{
    g_outputs.push_back("listener " + std::string(text));
}

class RecordingFile : public NSysFile {
public:
    uint32_t Write(const void* buffer, uint32_t count) override
    {
        // The buffer is taken with its count, so nothing here depends on a terminating NUL.
        g_outputs.push_back("file " + std::string(static_cast<const char*>(buffer), count));
        return count;
    }
};

// Detaches the log file and the debug sink that a test set.
class NSysLogTest : public testing::Test {
protected:
    void TearDown() override
    {
        NSysSetLogFile(nullptr);
        PlatDebugOutput::SetSink({});
        // The vector is global and would otherwise carry its entries into the next test.
        g_outputs.clear();
    }

    static std::string Contents(const NSysMemFile& file)
    {
        return {reinterpret_cast<const char*>(file.GetData()), file.GetFileSize()};
    }
};

TEST_F(NSysLogTest, GoesToDebugOutputThenFileThenListenersOnce)
{
    RecordingFile file;
    PlatDebugOutput::SetSink([](const char* text) { g_outputs.push_back("debug " + std::string(text)); });
    NSysSetLogFile(&file);
    NSysAddLogListener(RecordListener);
    NSysAddLogListener(RecordListener);  // a second registration is ignored

    NSysLog("NORVO: App: %d%%\n", 42);
    EXPECT_EQ(g_outputs, (std::vector<std::string>{"debug NORVO: App: 42%\n", "file NORVO: App: 42%\n",
                                                   "listener NORVO: App: 42%\n"}));

    g_outputs.clear();
    NSysSetLogFile(nullptr);
    NSysLog("%s", "plain");
    EXPECT_EQ(g_outputs, (std::vector<std::string>{"debug plain", "listener plain"}));
}

// A message holds at most 511 characters. When the full text ends in a newline, the last kept
// character is that newline, whether it came from the format or from the argument.
TEST_F(NSysLogTest, CutsLongTextAt511KeepingTheFinalNewline)
{
    const std::string longText(2000, 'a');
    struct Case {
        bool newlineInFormat;
        std::string argument;
        std::string expected;
    };
    // 2000 letters and a newline become 510 letters and the newline. 510 letters plus newline are
    // exactly 511 and stay whole; with 511 letters one is dropped to make room.
    const Case cases[] = {
        {true, longText, std::string(510, 'a') + "\n"},
        {false, longText + "\n", std::string(510, 'a') + "\n"},
        {false, longText, std::string(511, 'a')},
        {false, std::string(510, 'b') + "\n", std::string(510, 'b') + "\n"},
        {false, std::string(511, 'c') + "\n", std::string(510, 'c') + "\n"},
        {false, "", ""},
    };
    for (const Case& c : cases) {
        NSysMemFile file;
        NSysSetLogFile(&file);
        LogCapture capture;
        if (c.newlineInFormat)
            NSysLog("%s\n", c.argument.c_str());
        else
            NSysLog("%s", c.argument.c_str());
        // The file lives for one round of the loop, so the log must let go of it before it is
        // destroyed.
        NSysSetLogFile(nullptr);
        EXPECT_EQ(capture.Text(), c.expected) << c.argument.size();
        EXPECT_EQ(Contents(file), c.expected);
    }
}

TEST_F(NSysLogTest, LinesFromTwoThreadsStayWhole)
{
    NSysMemFile file;
    NSysSetLogFile(&file);
    auto writer = [](int thread) {
        for (int i = 0; i < 1000; ++i)
            NSysLog("thread %d line %04d of the log\n", thread, i);
    };
    std::thread other(writer, 1);
    writer(0);
    // Both writers must be done before the file is detached, or late lines would miss it.
    other.join();
    NSysSetLogFile(nullptr);

    const std::string text = Contents(file);
    // The line number expected next from each thread. The threads may interleave in any way, but
    // each one's own lines must arrive in order.
    int next[2] = {0, 0};
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        int thread = -1;
        int line = -1;
        char tail[8] = {};
        const std::string one = text.substr(start, end - start);
        // %3s reads at most three letters, which fit in tail with their NUL. A line mixed from two
        // messages fails the scan or breaks the numbering.
        ASSERT_EQ(std::sscanf(one.c_str(), "thread %d line %d of the %3s", &thread, &line, tail), 3) << one;
        ASSERT_TRUE(thread == 0 || thread == 1) << one;
        EXPECT_EQ(line, next[thread]++) << one;
        EXPECT_STREQ(tail, "log");
    }
    // The text ends right after a newline, so no partial line is left over.
    EXPECT_EQ(start, text.size());
    EXPECT_EQ(next[0], 1000);
    EXPECT_EQ(next[1], 1000);
}

TEST_F(NSysLogTest, AFullDiskNeverThrowsAndListenersStillHear)
{
    // On Linux, writes to this device fail as if the disk had no space left.
    NSysFile full("/dev/full", NSysFile::modeWrite);
    NSysSetLogFile(&full);
    LogCapture capture;
    EXPECT_NO_THROW(NSysLog("APP: %s\n", "one"));
    EXPECT_NO_THROW(NSysLog("APP: two\n"));
    EXPECT_EQ(capture.Text(), "APP: one\nAPP: two\n");
}

}  // namespace
