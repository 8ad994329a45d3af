#pragma once

#include <functional>

// The debugger's output channel of the original platform. The host has no
// debugger channel: the text goes to stderr, and only when the environment
// names RUFKIN_DEBUG_OUTPUT, since the console's terminal view owns stderr.
class PlatDebugOutput {
public:
    using Sink = std::function<void(const char* text)>;

    static void Write(const char* text);
    // Replaces where Write sends text (tests capture it); an empty sink
    // restores the host's. Returns the sink replaced. A sink must not Write.
    static Sink SetSink(Sink sink);
    static bool IsStderrTerminal();
};
