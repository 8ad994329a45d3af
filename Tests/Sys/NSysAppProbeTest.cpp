/*
 * Runs copies of a real program as child processes and judges them from outside, by exit status,
 * standard error and the files they leave. Start spawns the probe in a given mode, Wait turns its
 * end into a number and Read fetches its files. The tests cover two copies at once, a crash in the
 * run or during the exit, and a report that cannot be written.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BuildInfo.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

extern char** environ;

namespace {

const char kSeparator[] = "//=====================================================\n";

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search resumes one character on, so overlapping matches count too: "aa" is found twice
    // in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Copies of the probe program in a temporary folder that is also their
// working folder and runtime folder, so their lock, log, settings and crash
// report all land there.
class ProbeTest : public testing::Test {
protected:
    ProbeTest() { std::filesystem::copy_file(APP_PROBE_PATH, ProbePath()); }

    std::string ProbePath() const { return folder.HostPath("AppProbe"); }

    // Starts the probe with its stderr in the file errorName.
    pid_t Start(const char* mode, const char* errorName) const
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string errorPath = folder.HostPath(errorName);
        // Truncates the file, so a name used again holds only the latest run's errors.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        const std::string program = ProbePath();
        const std::string where = folder.Path();
        // The probe gets its folder as first argument and the mode as second; the casts only
        // satisfy the char* signature of posix_spawn.
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(where.c_str()), const_cast<char*>(mode),
                        nullptr};
        pid_t pid = -1;
        const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(error, 0);
        return error == 0 ? pid : -1;
    }

    // The exit status, or -1 for a process that did not exit by itself.
    static int Wait(pid_t pid)
    {
        int status = 0;
        // A failed start must be caught before waitpid, which takes -1 as "any child". Death by a
        // signal also gives -1, so a status of 1 after a crash means that the probe ended itself.
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    int Run(const char* mode, const char* errorName) const { return Wait(Start(mode, errorName)); }

    std::string Read(const char* name) const
    {
        // A file that is not there reads as empty, which lets WaitForLog poll before the log
        // exists.
        return std::filesystem::exists(folder.HostPath(name)) ? folder.ReadFile(name) : "";
    }

    bool WaitForLog(const std::string& text) const
    {
        // The limit keeps a probe that never gets that far from hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Read("Rufkin.log").find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    TempFolder folder;
    // Declared after folder, whose path it needs; it is also destroyed first, while the folder
    // still exists.
    ScopedEnvironment runtimeFolder{"XDG_RUNTIME_DIR", folder.Path().c_str()};
    const std::string productLine = std::string("APP: ") + BuildInfo::kTitle + " " + BuildInfo::kVersion + " Release\n";
};

}  // namespace

TEST_F(ProbeTest, ASecondCopyShowsTheFirstAndLeavesItsLogIntact)
{
    const pid_t first = Start("hold", "first.txt");
    // The second copy may start only after this line appears, or it could become the first itself.
    ASSERT_TRUE(WaitForLog(productLine)) << Read("first.txt");
    const std::string firstLog = Read("Rufkin.log");

    EXPECT_EQ(Run("run", "second.txt"), 0);
    EXPECT_NE(Read("second.txt").find("Rufkin-Tam: Another copy of Rufkin-Tam is already running.\n"),
              std::string::npos)
        << Read("second.txt");
    EXPECT_EQ(Read("Rufkin.log"), firstLog);

    // The holding copy ends once this file appears, so it must be written before the wait.
    folder.WriteFile("release", "");
    EXPECT_EQ(Wait(first), 0) << Read("first.txt");
    const std::string log = Read("Rufkin.log");
    // A search pinned to position 0 is a prefix test: the first copy only added to its log.
    EXPECT_EQ(log.rfind(firstLog, 0), 0u);
    EXPECT_TRUE(log.ends_with("APP: Exiting...\n")) << log;
    EXPECT_NE(Read("Rufkin.ini").find("WindowPos"), std::string::npos);
}

TEST_F(ProbeTest, EachCrashAppendsAReportBesideTheProgram)
{
    for (const char* errorName : {"first.txt", "second.txt"}) {
        EXPECT_EQ(Run("crash", errorName), 1);
        EXPECT_NE(Read(errorName).find("Access Violation at address 0x"), std::string::npos) << Read(errorName);
    }
    const std::string report = Read("AppProbe.ERR");
    // Stops before the address, which can differ from run to run.
    const std::string header = std::string(kSeparator) + BuildInfo::kTitle + " " + BuildInfo::kVersion +
                               "\n\nException code: C0000005 ACCESS_VIOLATION\nFault address:  ";
    EXPECT_EQ(report.rfind(header, 0), 0u) << report;
    // Two headers after two crashes show that the second report was added to the first.
    EXPECT_EQ(Count(report, header), 2u) << report;
    EXPECT_EQ(Count(report, "\nCall stack:\n"), 2u);

    // Each start begins a new log; this one ends with the fault.
    const std::string log = Read("Rufkin.log");
    EXPECT_EQ(Count(log, productLine), 1u) << log;
    EXPECT_NE(log.find("APP: *** Fatal Error ***\nAPP: Access Violation at address 0x"), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with(".  Please submit the .log and .err files to tech support.\n")) << log;
}

TEST_F(ProbeTest, ACrashDuringTheExitEndsWithoutASecondShutdown)
{
    EXPECT_EQ(Run("crash-on-exit", "error.txt"), 1);
    // The long name, and no report: the exit under way has its own account.
    EXPECT_NE(Read("error.txt").find("ACCESS_VIOLATION at address 0x"), std::string::npos) << Read("error.txt");
    // Read gives an empty text for a missing file, so this holds when no report was made.
    EXPECT_EQ(Read("AppProbe.ERR"), "");
    const std::string log = Read("Rufkin.log");
    EXPECT_TRUE(log.ends_with("APP: Exiting...\n")) << log;
}

TEST_F(ProbeTest, AReportThatCannotBeWrittenIsLostAndTheStatusStaysOne)
{
    // A folder of the same name keeps the report file from being opened for writing.
    folder.MakeFolder("AppProbe.ERR");
    EXPECT_EQ(Run("crash", "error.txt"), 1);
    EXPECT_NE(Read("error.txt").find("Access Violation at address 0x"), std::string::npos) << Read("error.txt");
    EXPECT_TRUE(folder.List("AppProbe.ERR").empty());
}
