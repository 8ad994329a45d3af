/*
 * Passes debug text to the installed sink or, without one, to stderr. Write and SetSink take the
 * same lock, so a sink is never replaced while it runs.
 */
#include "Plat/PlatDebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <unistd.h>

namespace {

struct Output {
    std::mutex lock;
    PlatDebugOutput::Sink sink;
};

Output& TheOutput()
{
    // Never destroyed, so static destructors can still write.
    static Output* output = new Output;
    return *output;
}

void WriteToStderr(const char* text)
{
    // The environment is read on the first call only; later changes have no effect.
    static const bool enabled = std::getenv("RUFKIN_DEBUG_OUTPUT") != nullptr;
    if (enabled)
        std::fputs(text, stderr);
}

}  // namespace

void PlatDebugOutput::Write(const char* text)
{
    Output& output = TheOutput();
    std::lock_guard guard(output.lock);
    if (output.sink)
        output.sink(text);
    else
        WriteToStderr(text);
}

PlatDebugOutput::Sink PlatDebugOutput::SetSink(Sink sink)
{
    Output& output = TheOutput();
    std::lock_guard guard(output.lock);
    std::swap(output.sink, sink);
    return sink;
}

bool PlatDebugOutput::IsStderrTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}
