/*
 * Starts this test program again, filtered to the current test, and lets the parent wait for it,
 * kill it or read the end of its output. The child runs the same test body, so the test must tell
 * the two roles apart, for instance by the variables it passes. The process id is positive only
 * while there is a child to reap.
 */
#include "Support/ChildTestCase.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

ChildTestCase::ChildTestCase(const std::map<std::string, std::string>& environment, std::string outputPath)
    : m_outputPath(std::move(outputPath))
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no name to filter by, so nothing is started and Started()
    // stays false.
    if (!test)
        return;
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::string program = "/proc/self/exe";
    std::vector<char*> arguments = {program.data(), filter.data(), nullptr};

    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // Inherited variables that the caller overrides are dropped, so a name does not appear
        // twice.
        if (!environment.contains(text.substr(0, text.find('='))))
            entries.push_back(text);
    }
    for (const auto& [name, value] : environment)
        entries.push_back(name + "=" + value);
    // Pointers are taken only once entries is complete, because a growing vector moves its strings
    // and would leave them dangling.
    std::vector<char*> pointers;
    for (std::string& entry : entries)
        pointers.push_back(entry.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Stdout is opened first; stderr then becomes a copy of it, so both share one file offset.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), pointers.data()) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

ChildTestCase::~ChildTestCase()
{
    Kill();
}

std::optional<int> ChildTestCase::Wait(std::chrono::milliseconds bound)
{
    if (m_pid <= 0)
        return std::nullopt;
    const auto end = std::chrono::steady_clock::now() + bound;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            // The child is reaped and its id may be reused, so it is forgotten here and a later
            // Kill does nothing.
            m_pid = -1;
            if (WIFEXITED(status))
                return WEXITSTATUS(status);
            return std::nullopt;
        }
        // The state is polled before the clock is checked, so even a bound of zero notices a child
        // that has already ended.
        if (done < 0 || std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        // A poll of the child's state, not a wait on the other program's
        // progress: waitpid has no bounded blocking form.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void ChildTestCase::Kill()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    int status = 0;
    // Waiting after the signal reaps the child, so no zombie remains.
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

std::string ChildTestCase::OutputTail(int lines) const
{
    std::ifstream file(m_outputPath);
    std::vector<std::string> all;
    for (std::string line; std::getline(file, line);)
        all.push_back(line);
    std::ostringstream tail;
    // With 10 lines and a request for 3, output starts at index 7. The comparison keeps the
    // unsigned subtraction from wrapping when there are fewer lines.
    for (size_t i = all.size() > size_t(lines) ? all.size() - size_t(lines) : 0; i < all.size(); ++i)
        tail << all[i] << '\n';
    return tail.str();
}
