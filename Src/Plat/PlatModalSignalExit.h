#pragma once

#include <csignal>

// While a modal box waits for its OK, SIGTERM and SIGINT end the process with
// the fatal-exit status. SDL turns both signals into a quit event, which no
// one reads while the box blocks the thread, so without this the process
// could be ended only by SIGKILL. The dispositions found are restored on
// leaving scope, so that a running game again quits through its event.
class PlatModalSignalExit {
public:
    static constexpr int kExitStatus = 1;

    PlatModalSignalExit();
    ~PlatModalSignalExit();
    PlatModalSignalExit(const PlatModalSignalExit&) = delete;
    PlatModalSignalExit& operator=(const PlatModalSignalExit&) = delete;

private:
    struct sigaction m_previousTerm{};
    struct sigaction m_previousInt{};
};
