#include "Sys/NSysLog.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>

#include "Plat/PlatDebugOutput.h"
#include "Sys/NSysCriticalSection.h"
#include "Sys/NSysException.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysList.h"

namespace {

constexpr int kBufferSize = 512;

struct LogState {
    NSysCriticalSection lock;
    NSysFile* file = nullptr;
    NSysList<NSysLogListener> listeners;
};

// Made on first use, since static constructors log, and never destroyed, since
// static destructors may log too.
LogState& State()
{
    static LogState* const state = new LogState;
    return *state;
}

// Whether the whole text, of which only the first kBufferSize - 1 characters
// fit, ends in '\n'. Only texts that were cut pay for formatting twice.
bool CutTextEndsInNewline(int length, const char* format, va_list args)
{
    std::unique_ptr<char[]> whole(new (std::nothrow) char[static_cast<size_t>(length) + 1]);
    if (!whole)
        return false;
    std::vsnprintf(whole.get(), static_cast<size_t>(length) + 1, format, args);
    return whole[length - 1] == '\n';
}

void WriteToFile(NSysFile* file, const char* text, int length)
{
    // A full disk must not throw out of a log call (destructors log).
    try {
        file->Write(text, static_cast<uint32_t>(length));
    } catch (NSysException* e) {
        e->Delete();
    }
}

}  // namespace

void NSysLog(const char* format, ...)
{
    char text[kBufferSize];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length < 0) {
        length = 0;
        text[0] = '\0';
    } else if (length >= kBufferSize) {
        if (CutTextEndsInNewline(length, format, again))
            text[kBufferSize - 2] = '\n';
        length = kBufferSize - 1;
    }
    va_end(again);

    LogState& state = State();
    NSysCriticalSection::Guard hold(state.lock);
    PlatDebugOutput::Write(text);
    if (state.file)
        WriteToFile(state.file, text, length);
    // GetNext moves on before the call, as a listener may add another.
    for (auto pos = state.listeners.GetHeadPosition(); pos;)
        state.listeners.GetNext(pos)(text);
}

void NSysAddLogListener(NSysLogListener listener)
{
    LogState& state = State();
    NSysCriticalSection::Guard hold(state.lock);
    if (!state.listeners.Find(listener))
        state.listeners.AddTail(listener);
}

void NSysSetLogFile(NSysFile* file)
{
    LogState& state = State();
    NSysCriticalSection::Guard hold(state.lock);
    state.file = file;
}
