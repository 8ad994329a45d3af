/*
 * Turns a POSIX signal and its code into a Windows-style exception status and a printable name.
 * FromSignal first asks StatusOf for the status, then looks up its name, and falls back to the
 * signal's own abbreviation when there is none. Everything comes from constant tables and
 * switches, so no memory is allocated and the names returned are string literals that nobody
 * frees.
 */
#include "Plat/PlatCrashCode.h"

#include <csignal>

namespace {

struct NamedStatus {
    uint32_t status;
    const char* name;
};

// Holds more statuses than StatusOf produces: STACK_OVERFLOW, GUARD_PAGE and BREAKPOINT, for
// example, can be named here but never come from a signal.
constexpr NamedStatus kNames[] = {
    {PlatCrashCode::kGuardPage, "GUARD_PAGE"},
    {PlatCrashCode::kDatatypeMisalignment, "DATATYPE_MISALIGNMENT"},
    {PlatCrashCode::kBreakpoint, "BREAKPOINT"},
    {PlatCrashCode::kSingleStep, "SINGLE_STEP"},
    {PlatCrashCode::kAccessViolation, "ACCESS_VIOLATION"},
    {PlatCrashCode::kInPageError, "IN_PAGE_ERROR"},
    {PlatCrashCode::kInvalidHandle, "INVALID_HANDLE"},
    {PlatCrashCode::kIllegalInstruction, "ILLEGAL_INSTRUCTION"},
    {PlatCrashCode::kNoncontinuableException, "NONCONTINUABLE_EXCEPTION"},
    {PlatCrashCode::kInvalidDisposition, "INVALID_DISPOSITION"},
    {PlatCrashCode::kArrayBoundsExceeded, "ARRAY_BOUNDS_EXCEEDED"},
    {PlatCrashCode::kFltDenormalOperand, "FLT_DENORMAL_OPERAND"},
    {PlatCrashCode::kFltDivideByZero, "FLT_DIVIDE_BY_ZERO"},
    {PlatCrashCode::kFltInexactResult, "FLT_INEXACT_RESULT"},
    {PlatCrashCode::kFltInvalidOperation, "FLT_INVALID_OPERATION"},
    {PlatCrashCode::kFltOverflow, "FLT_OVERFLOW"},
    {PlatCrashCode::kFltStackCheck, "FLT_STACK_CHECK"},
    {PlatCrashCode::kFltUnderflow, "FLT_UNDERFLOW"},
    {PlatCrashCode::kIntDivideByZero, "INT_DIVIDE_BY_ZERO"},
    {PlatCrashCode::kIntOverflow, "INT_OVERFLOW"},
    {PlatCrashCode::kPrivInstruction, "PRIV_INSTRUCTION"},
    {PlatCrashCode::kStackOverflow, "STACK_OVERFLOW"},
};

struct NamedSignal {
    int signal;
    const char* name;
};

// Signal numbers differ between platforms, so the table uses the system's constants and is
// searched by value, not indexed.
constexpr NamedSignal kSignals[] = {
    {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"}, {SIGILL, "SIGILL"},
    {SIGTRAP, "SIGTRAP"}, {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"},
    {SIGKILL, "SIGKILL"}, {SIGUSR1, "SIGUSR1"}, {SIGSEGV, "SIGSEGV"}, {SIGUSR2, "SIGUSR2"},
    {SIGPIPE, "SIGPIPE"}, {SIGALRM, "SIGALRM"}, {SIGTERM, "SIGTERM"}, {SIGSYS, "SIGSYS"},
};

// The status of a fault that the kernel classified; 0 when none fits.
uint32_t StatusOf(int signal, int signalCode) noexcept
{
    switch (signal) {
    case SIGSEGV:
        // The signal code is not consulted, so an overflowed stack that raises SIGSEGV is reported
        // as an access violation too.
        return PlatCrashCode::kAccessViolation;
    case SIGBUS:
        // Only a misaligned address is told apart; other bus errors, such as touching a mapped
        // file beyond its end, count as a failed page-in.
        return signalCode == BUS_ADRALN ? PlatCrashCode::kDatatypeMisalignment : PlatCrashCode::kInPageError;
    case SIGILL:
        // A privileged opcode or register gets its own status; other codes count as an illegal
        // instruction.
        return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? PlatCrashCode::kPrivInstruction
                                                                    : PlatCrashCode::kIllegalInstruction;
    // Despite its name, SIGFPE also covers integer faults, so the code decides between the
    // integer, floating-point and subscript statuses.
    case SIGFPE:
        switch (signalCode) {
        case FPE_INTDIV:
            return PlatCrashCode::kIntDivideByZero;
        case FPE_INTOVF:
            return PlatCrashCode::kIntOverflow;
        case FPE_FLTDIV:
            return PlatCrashCode::kFltDivideByZero;
        case FPE_FLTOVF:
            return PlatCrashCode::kFltOverflow;
        case FPE_FLTUND:
            return PlatCrashCode::kFltUnderflow;
        case FPE_FLTRES:
            return PlatCrashCode::kFltInexactResult;
        case FPE_FLTINV:
            return PlatCrashCode::kFltInvalidOperation;
        case FPE_FLTSUB:
            return PlatCrashCode::kArrayBoundsExceeded;
        default:
            return 0;  // sent by a process, or a kind with no counterpart
        }
    default:
        // Signals such as SIGABRT, SIGTERM and SIGTRAP have no status here and are reported by
        // abbreviation.
        return 0;
    }
}

}  // namespace

PlatCrashCode PlatCrashCode::FromSignal(int signal, int signalCode) noexcept
{
    PlatCrashCode code;
    code.status = StatusOf(signal, signalCode);
    const char* name = Name(code.status);
    // SIGFPE with FPE_INTDIV is named INT_DIVIDE_BY_ZERO, while SIGABRT keeps status 0 and is
    // named SIGABRT. The name is never null, since SignalAbbreviation has a result for unknown
    // signals too.
    code.name = name ? name : SignalAbbreviation(signal);
    return code;
}

const char* PlatCrashCode::Name(uint32_t status) noexcept
{
    for (const NamedStatus& entry : kNames)
        if (entry.status == status)
            return entry.name;
    // Null tells the caller that the status is not in the table, so it must be tested before use
    // as text.
    return nullptr;
}

const char* PlatCrashCode::SignalAbbreviation(int signal) noexcept
{
    for (const NamedSignal& entry : kSignals)
        if (entry.signal == signal)
            return entry.name;
    return "SIG?";
}
