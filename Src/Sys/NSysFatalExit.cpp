/*
 * Passes fatal messages to one atomically swapped handler pointer; null is replaced by the default
 * on installing, so the call needs no check.
 */
#include "Sys/NSysFatalExit.h"

#include <atomic>
#include <cstdio>

#include "Plat/PlatTerminator.h"
#include "Sys/NSysLog.h"

namespace {

void DefaultFatalHandler(const char* text)
{
    NSysLog("APP: *** Fatal Error ***\n");
    NSysLog("APP: %s\n", text);
    std::fprintf(stderr, "%s\n", text);
    // Other threads may still run, so static destructors must not.
    PlatTerminator::ExitImmediately(1);
}

constinit std::atomic<NSysFatalHandler> g_handler{DefaultFatalHandler};

}  // namespace

void NSysFatalExit(const char* text)
{
    // A null text becomes an empty one, so the handler can print it unchecked.
    g_handler.load()(text ? text : "");
}

NSysFatalHandler NSysSetFatalHandler(NSysFatalHandler handler)
{
    return g_handler.exchange(handler ? handler : DefaultFatalHandler);
}
