#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

// The running test case again, as a second process of this test program:
// its environment is this process's with the given variables set, and its
// output goes to a file. Only this child is ever signalled; one that still
// runs when the object goes is killed.
class ChildTestCase {
public:
    ChildTestCase(const std::map<std::string, std::string>& environment, std::string outputPath);
    ~ChildTestCase();
    ChildTestCase(const ChildTestCase&) = delete;
    ChildTestCase& operator=(const ChildTestCase&) = delete;

    bool Started() const noexcept { return m_pid > 0; }
    // The exit status once it ended within the bound; none when it still
    // runs or was killed by a signal.
    std::optional<int> Wait(std::chrono::milliseconds bound);
    void Kill();
    // The last lines of its output.
    std::string OutputTail(int lines) const;

private:
    pid_t m_pid = -1;
    std::string m_outputPath;
};
