/*
 * Formats each line in a stack buffer and hands it to Write.
 */
#include "Net/NetLog.h"

#include <cstdarg>
#include <cstdio>

#include "Sys/NSysLog.h"

namespace {

class ProcessLog final : public NetLog {
public:
    // The text goes in as an argument, so a '%' in it isn't read as a conversion.
    void Write(const char* text) override { NSysLog("%s", text); }
};

}  // namespace

NetLog& NetLog::Process()
{
    static ProcessLog log;
    return log;
}

void NetLog::Printf(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Write(text);
}
