#include "Sys/NSysFatalExit.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "Sys/NSysLog.h"

namespace {

void DefaultFatalHandler(const char* text)
{
    NSysLog("APP: *** Fatal Error ***\n");
    NSysLog("APP: %s\n", text);
    std::fprintf(stderr, "%s\n", text);
    // Other threads may still run: static destructors must not.
    std::_Exit(1);
}

constinit std::atomic<NSysFatalHandler> g_handler{DefaultFatalHandler};

} // namespace

void NSysFatalExit(const char* text)
{
    g_handler.load()(text ? text : "");
}

NSysFatalHandler NSysSetFatalHandler(NSysFatalHandler handler)
{
    return g_handler.exchange(handler ? handler : DefaultFatalHandler);
}
