#pragma once

#include <cstdint>

// Names a hardware fault as the engine reports it: a Win32-style exception
// status and its name, from the signal and its si_code.
struct PlatCrashCode {
    // Status values of the exceptions the engine names.
    static constexpr uint32_t kGuardPage = 0x80000001;
    static constexpr uint32_t kDatatypeMisalignment = 0x80000002;
    static constexpr uint32_t kBreakpoint = 0x80000003;
    static constexpr uint32_t kSingleStep = 0x80000004;
    static constexpr uint32_t kAccessViolation = 0xC0000005;
    static constexpr uint32_t kInPageError = 0xC0000006;
    static constexpr uint32_t kInvalidHandle = 0xC0000008;
    static constexpr uint32_t kIllegalInstruction = 0xC000001D;
    static constexpr uint32_t kNoncontinuableException = 0xC0000025;
    static constexpr uint32_t kInvalidDisposition = 0xC0000026;
    static constexpr uint32_t kArrayBoundsExceeded = 0xC000008C;
    static constexpr uint32_t kFltDenormalOperand = 0xC000008D;
    static constexpr uint32_t kFltDivideByZero = 0xC000008E;
    static constexpr uint32_t kFltInexactResult = 0xC000008F;
    static constexpr uint32_t kFltInvalidOperation = 0xC0000090;
    static constexpr uint32_t kFltOverflow = 0xC0000091;
    static constexpr uint32_t kFltStackCheck = 0xC0000092;
    static constexpr uint32_t kFltUnderflow = 0xC0000093;
    static constexpr uint32_t kIntDivideByZero = 0xC0000094;
    static constexpr uint32_t kIntOverflow = 0xC0000095;
    static constexpr uint32_t kPrivInstruction = 0xC0000096;
    static constexpr uint32_t kStackOverflow = 0xC00000FD;

    // 0 when the fault has no Win32 counterpart; `name` is then the signal's
    // abbreviation ("SIGFPE").
    uint32_t status = 0;
    const char* name = "";

    // Async-signal-safe: a table lookup.
    static PlatCrashCode FromSignal(int signal, int signalCode) noexcept;

    // The name of a status from the list above; null for any other.
    static const char* Name(uint32_t status) noexcept;

    // "SIGSEGV" and the like; "SIG?" for a number without a name.
    static const char* SignalAbbreviation(int signal) noexcept;
};
