#pragma once

#include <string>
#include <vector>

#include "Sys/NSysFatalExit.h"

// Takes the place of the fatal-exit handler while it lives and records each
// message; NSysFatalExit then returns to its caller. One at a time.
class FatalExitCapture {
public:
    FatalExitCapture();
    ~FatalExitCapture();
    FatalExitCapture(const FatalExitCapture&) = delete;
    FatalExitCapture& operator=(const FatalExitCapture&) = delete;

    std::vector<std::string> Messages() const;

private:
    static void Record(const char* text);

    NSysFatalHandler m_previous;
};
