/*
 * Checks how POSIX signals turn into Windows exception statuses and their names. FromSignal is
 * driven by a table of signal and signal code pairs, and Name is asked directly for statuses that
 * the table does not produce. Together they fix the texts that crash reports show.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "Plat/PlatCrashCode.h"

TEST(PlatCrashCode, MapsSignalsOntoExceptionCodes)
{
    struct Case {
        int signal;
        int signalCode;
        uint32_t status;
        const char* name;
    };
    // The signal code decides within SIGFPE, SIGILL and SIGBUS, while SIGSEGV gives an access
    // violation even when sent by a thread (SI_TKILL). Where no status fits, as for SIGFPE sent by
    // a process (SI_USER), SIGABRT or SIGTRAP, the status is 0 and the name is the signal's own.
    // An unknown number such as 99 yields "SIG?".
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0xC0000005, "ACCESS_VIOLATION"},
        {SIGSEGV, SEGV_ACCERR, 0xC0000005, "ACCESS_VIOLATION"},
        {SIGSEGV, SI_TKILL, 0xC0000005, "ACCESS_VIOLATION"},
        {SIGFPE, FPE_INTDIV, 0xC0000094, "INT_DIVIDE_BY_ZERO"},
        {SIGFPE, FPE_INTOVF, 0xC0000095, "INT_OVERFLOW"},
        {SIGFPE, FPE_FLTDIV, 0xC000008E, "FLT_DIVIDE_BY_ZERO"},
        {SIGFPE, FPE_FLTOVF, 0xC0000091, "FLT_OVERFLOW"},
        {SIGFPE, FPE_FLTUND, 0xC0000093, "FLT_UNDERFLOW"},
        {SIGFPE, FPE_FLTRES, 0xC000008F, "FLT_INEXACT_RESULT"},
        {SIGFPE, FPE_FLTINV, 0xC0000090, "FLT_INVALID_OPERATION"},
        {SIGFPE, FPE_FLTSUB, 0xC000008C, "ARRAY_BOUNDS_EXCEEDED"},
        {SIGFPE, SI_USER, 0, "SIGFPE"},
        {SIGILL, ILL_ILLOPC, 0xC000001D, "ILLEGAL_INSTRUCTION"},
        {SIGILL, ILL_ILLOPN, 0xC000001D, "ILLEGAL_INSTRUCTION"},
        {SIGILL, ILL_PRVOPC, 0xC0000096, "PRIV_INSTRUCTION"},
        {SIGILL, ILL_PRVREG, 0xC0000096, "PRIV_INSTRUCTION"},
        {SIGBUS, BUS_ADRALN, 0x80000002, "DATATYPE_MISALIGNMENT"},
        {SIGBUS, BUS_ADRERR, 0xC0000006, "IN_PAGE_ERROR"},
        {SIGBUS, BUS_OBJERR, 0xC0000006, "IN_PAGE_ERROR"},
        {SIGABRT, SI_TKILL, 0, "SIGABRT"},
        {SIGTRAP, TRAP_BRKPT, 0, "SIGTRAP"},
        {99, 0, 0, "SIG?"},
    };
    for (const Case& c : cases) {
        const PlatCrashCode code = PlatCrashCode::FromSignal(c.signal, c.signalCode);
        EXPECT_EQ(code.status, c.status) << c.signal << "/" << c.signalCode;
        // Wrapped in a string so that the texts are compared, not the pointers.
        EXPECT_EQ(std::string(code.name), c.name) << c.signal << "/" << c.signalCode;
    }
}

TEST(PlatCrashCode, NamesEveryListedStatusOnly)
{
    EXPECT_STREQ(PlatCrashCode::Name(0x80000001), "GUARD_PAGE");
    EXPECT_STREQ(PlatCrashCode::Name(0x80000004), "SINGLE_STEP");
    EXPECT_STREQ(PlatCrashCode::Name(0xC0000008), "INVALID_HANDLE");
    EXPECT_STREQ(PlatCrashCode::Name(0xC0000025), "NONCONTINUABLE_EXCEPTION");
    EXPECT_STREQ(PlatCrashCode::Name(0xC000008D), "FLT_DENORMAL_OPERAND");
    EXPECT_STREQ(PlatCrashCode::Name(0xC0000092), "FLT_STACK_CHECK");
    EXPECT_STREQ(PlatCrashCode::Name(0xC00000FD), "STACK_OVERFLOW");
    EXPECT_EQ(PlatCrashCode::Name(0), nullptr);
    // 0xC0000007 falls between two named statuses, 0xC0000006 and 0xC0000008, so a lookup by range
    // or nearest value would fail here.
    EXPECT_EQ(PlatCrashCode::Name(0xC0000007), nullptr);
}
