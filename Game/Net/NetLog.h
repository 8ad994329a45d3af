#pragma once

// Where a network session writes its log lines. The program has one, the
// process log; tests give each machine of a game its own.
class NetLog {
public:
    virtual ~NetLog() = default;
    // One formatted text, with its own line end.
    virtual void Write(const char* text) = 0;

    // The process log.
    static NetLog& Process();

    // Formats at most 511 characters, like the process log.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
};
