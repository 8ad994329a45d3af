#pragma once

#include <string>

#include "Plat/PlatCrashContext.h"
#include "Plat/PlatCrashWriter.h"

// Formats one output of a crash from the captured context. Runs inside a
// signal handler: it must be async-signal-safe (no allocation, stdio or
// lock), as PlatCrashWriter is. Writing nothing skips that output.
using PlatCrashFormat = void (*)(const PlatCrashContext& context, PlatCrashWriter& out);

struct PlatCrashSettings {
    // Report file, appended to (never truncated); empty: no report.
    std::string reportPath;
    // Copied into the context for the formatters; cut at 255 characters.
    std::string title;
    std::string version;
    // Appended to the report file.
    PlatCrashFormat report = nullptr;
    // Written to the log descriptor (SetLogDescriptor).
    PlatCrashFormat log = nullptr;
    // Written to stderr.
    PlatCrashFormat message = nullptr;
    // Async-signal-safe query: whether the program is already ending.
    bool (*exitUnderWay)() noexcept = nullptr;
};

// Catches SIGSEGV, SIGBUS, SIGFPE and SIGILL on an alternate stack. The
// handler captures a PlatCrashContext, runs each formatter into one fixed
// buffer on its stack, writes the result out and ends the process with
// status 1 through _exit: nothing of the program runs after a fault.
class PlatCrashHandler {
public:
    static constexpr int kExitStatus = 1;
    // Room for each formatted output; longer output is cut.
    static constexpr size_t kOutputCapacity = 16384;

    // Everything the handler needs is taken now: the settings, a module
    // snapshot (PlatModuleSnapshot::Refresh after each dlopen), a primed
    // stack walk and an alternate stack for the calling thread (other
    // threads make their own PlatCrashAltStack). Call on the thread that
    // will Uninstall. Installing again
    // replaces the settings; the dispositions kept for Uninstall stay the
    // ones found by the first installation.
    static bool Install(const PlatCrashSettings& settings);

    // Restores the dispositions and the alternate stack found at Install.
    static void Uninstall();

    static bool Installed() noexcept;

    // The open log, or -1 for none.
    static void SetLogDescriptor(int descriptor) noexcept;
};
