#pragma once

#include "Plat/PlatCrashContext.h"
#include "Plat/PlatCrashWriter.h"

// The crash report: what a hardware fault leaves behind. The handler of
// PlatCrashHandler captures the fault into a PlatCrashContext and runs the
// formatters below, which are pure and async-signal-safe (they only write
// into the handler's buffer), so tests run them on made-up contexts.

// The code's name ("ACCESS_VIOLATION"), or the signal's abbreviation for a
// fault without a Win32 counterpart.
const char* NSysExceptionName(const PlatCrashCode& code);

// The short description the user sees ("Access Violation"); the long name
// for a code without one.
const char* NSysExceptionDescription(const PlatCrashCode& code);

// The whole report: separator and product, exception code, fault address,
// registers and call stack.
void NSysWriteCrashReport(const PlatCrashContext& context, PlatCrashWriter& out);

// The call-stack part of the report.
void NSysWriteCallStack(const PlatCrashContext& context, PlatCrashWriter& out);

// What goes into the report file: the report, or nothing when an exit was
// already under way (that exit has its own account in the log).
void NSysCrashReportFilter(const PlatCrashContext& context, PlatCrashWriter& out);

// The fatal message: "<description> at address 0x<address>.  Please submit
// the .log and .err files to tech support.", with the long name when an exit
// was already under way.
void NSysFatalExceptionFilter(const PlatCrashContext& context, PlatCrashWriter& out);

// Installs the crash handler for the program at programPath: reports are
// appended to its report name (NSysProgramName::ReportName), the fatal lines
// go to the log descriptor (PlatCrashHandler::SetLogDescriptor) and the
// message to stderr; the process then ends with status 1. exitUnderWay must
// be async-signal-safe. False when the handler could not be installed.
bool NSysInstallCrashReport(const char* programPath, const char* title, const char* version,
                            bool (*exitUnderWay)() noexcept);

// Holds the crash handler from its construction to its destruction, which
// restores the signal dispositions it replaced.
class NSysCrashReport {
public:
    NSysCrashReport(const char* programPath, const char* title, const char* version, bool (*exitUnderWay)() noexcept);
    ~NSysCrashReport();
    NSysCrashReport(const NSysCrashReport&) = delete;
    NSysCrashReport& operator=(const NSysCrashReport&) = delete;

    bool Installed() const noexcept { return m_installed; }

private:
    bool m_installed;
};
