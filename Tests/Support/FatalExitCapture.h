#pragma once

#include <string>
#include <vector>

#include "Sys/NSysFatalExit.h"

// Installs a fatal handler that records each message and returns, so the code
// under test goes on; the previous handler comes back when it goes. One
// capture at a time.
class FatalExitCapture {
public:
    FatalExitCapture();
    FatalExitCapture(const FatalExitCapture&) = delete;
    FatalExitCapture& operator=(const FatalExitCapture&) = delete;
    ~FatalExitCapture();

    const std::vector<std::string>& Messages() const noexcept { return m_messages; }

private:
    static void Record(const char* text);

    std::vector<std::string> m_messages;
    NSysFatalHandler m_previous;
};
