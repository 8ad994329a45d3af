#include "Plat/PlatFFmpegLog.h"

#include <cstdarg>
#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

#include "Plat/PlatDebugOutput.h"

namespace {

void ToDebugOutput(void* context, int level, const char* format, va_list arguments)
{
    if (level > AV_LOG_WARNING)
        return;
    // FFmpeg builds a line across calls; the prefix goes before each new one.
    static thread_local int printPrefix = 1;
    char line[1024];
    av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
    PlatDebugOutput::Write(line);
}

}  // namespace

void PlatFFmpegLog::Install()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(ToDebugOutput); });
}
