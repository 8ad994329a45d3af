/*
 * Checks the text of crash reports and fatal messages without crashing, by filling in crash
 * contexts by hand. MadeUpFault gives a complete context for the full report, and FaultOf a sparse
 * one for the one-line message. Formatted runs a writer or filter function over either of them and
 * returns what it wrote, so the expected text can be compared exactly.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "Plat/PlatCrashHandler.h"
#include "Sys/NSysCrashReport.h"

namespace {

// Frame 0 repeats the fault itself. The last frame has no module, so its report line shows zeros
// for the logical address and ends in a space.
PlatCrashContext MadeUpFault()
{
    PlatCrashContext c;
    c.signal = SIGSEGV;
    c.code = PlatCrashCode::FromSignal(SIGSEGV, SEGV_MAPERR);
    c.title = "Rufkin-Tam";
    c.version = "1.2.3";
    c.fault = {0x55550000123456, 0x7FFE0010, "/opt/rufkin/rufkin", 2, 0x3456};
    // The values are positional: RAX, RBX, RCX, RDX, RSI, RDI, RBP, RSP, R8 to R15, RIP, flags,
    // CS, SS and then the data segments. Most values differ, so a swapped pair shows up in the
    // report.
    c.registers = {0x1,  0x2,  0x3, 0x4, 0x5, 0x6, 0x7FFE0010, 0x7FFE0000,       0x8,
                   0x9,  0xA,  0xB, 0xC, 0xD, 0xE, 0xF,        0x55550000123456, 0x10246,
                   0x33, 0x2B, 0,   0,   0,   0};
    c.frames[0] = c.fault;
    c.frames[1] = {0x7F0000001000, 0, "/lib/x86_64-linux-gnu/libc.so.6", 1, 0x1000};
    c.frames[2] = {0x1234, 0, "", 0, 0};
    c.frameCount = 3;
    return c;
}

// Takes any function called with a context and a writer. The text is copied into a string because
// the writer's buffer ends with this call.
template <typename Format>
std::string Formatted(Format format, const PlatCrashContext& context)
{
    char buffer[PlatCrashHandler::kOutputCapacity];
    PlatCrashWriter out(buffer, sizeof buffer);
    format(context, out);
    return std::string(out.View());
}

// Only the code, the address and the exit flag are set, so the fatal message has to come from
// these alone.
PlatCrashContext FaultOf(int signal, int signalCode, bool exitUnderWay)
{
    PlatCrashContext c;
    c.code = PlatCrashCode::FromSignal(signal, signalCode);
    c.fault.address = 0xDEADBEEF00;
    c.exitUnderWay = exitUnderWay;
    return c;
}

}  // namespace

TEST(NSysCrashReport, WritesTheWholeReport)
{
    // The section number has two digits in the fault line (02) but four in the call stack (0002).
    EXPECT_EQ(Formatted(NSysWriteCrashReport, MadeUpFault()),
              "//=====================================================\n"
              "Rufkin-Tam 1.2.3\n\n"
              "Exception code: C0000005 ACCESS_VIOLATION\n"
              "Fault address:  0055550000123456 02:0000000000003456 /opt/rufkin/rufkin\n"
              "\nRegisters:\n"
              "RAX:0000000000000001\nRBX:0000000000000002\nRCX:0000000000000003\nRDX:0000000000000004\n"
              "RSI:0000000000000005\nRDI:0000000000000006\nR8:0000000000000008\nR9:0000000000000009\n"
              "R10:000000000000000A\nR11:000000000000000B\nR12:000000000000000C\nR13:000000000000000D\n"
              "R14:000000000000000E\nR15:000000000000000F\n"
              "CS:RIP:0033:0055550000123456\n"
              "SS:RSP:002B:000000007FFE0000  RBP:000000007FFE0010\n"
              "DS:0000  ES:0000  FS:0000  GS:0000\n"
              "Flags:0000000000010246\n"
              "\nCall stack:\n"
              "Address   Frame     Logical addr  Module\n"
              "0055550000123456  000000007FFE0010  0002:0000000000003456 /opt/rufkin/rufkin\n"
              "00007F0000001000  0000000000000000  0001:0000000000001000 /lib/x86_64-linux-gnu/libc.so.6\n"
              "0000000000001234  0000000000000000  0000:0000000000000000 \n");
}

TEST(NSysCrashReport, WithoutAVersionTheHeaderIsTheTitleAlone)
{
    PlatCrashContext c = MadeUpFault();
    c.version = "";
    // Finding the text at position 0 makes this a prefix check. The space after the title goes
    // away along with the version.
    EXPECT_EQ(Formatted(NSysWriteCrashReport, c)
                  .rfind("//=====================================================\n"
                         "Rufkin-Tam\n\nException code: ",
                         0),
              0u);
}

TEST(NSysCrashReport, NoReportWhenAnExitIsUnderWay)
{
    PlatCrashContext c = MadeUpFault();
    // The same context first yields a report, so the empty result below is due to the exit flag
    // alone.
    EXPECT_NE(Formatted(NSysCrashReportFilter, c), "");
    c.exitUnderWay = true;
    EXPECT_EQ(Formatted(NSysCrashReportFilter, c), "");
}

TEST(NSysCrashReport, FatalMessageNamesTheFault)
{
    struct Case {
        int signal, signalCode;
        bool exitUnderWay;
        const char* name;
    };
    // A readable description is used where there is one, otherwise the constant's name, as for
    // BUS_ADRALN. With an exit under way the name is used even for codes that have a description.
    // SIGFPE sent with SI_USER names no arithmetic fault, so the signal's own name appears.
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, false, "Access Violation"},
        {SIGSEGV, SEGV_MAPERR, true, "ACCESS_VIOLATION"},
        {SIGBUS, BUS_OBJERR, false, "In page error"},
        {SIGBUS, BUS_ADRALN, false, "DATATYPE_MISALIGNMENT"},
        {SIGILL, ILL_ILLOPC, false, "Illegal instruction"},
        {SIGILL, ILL_PRVOPC, false, "Privileged instruction"},
        {SIGFPE, FPE_INTDIV, false, "Integer divide by zero"},
        {SIGFPE, FPE_INTDIV, true, "INT_DIVIDE_BY_ZERO"},
        {SIGFPE, FPE_FLTDIV, false, "Floating point divide by zero"},
        {SIGFPE, FPE_FLTINV, false, "Floating point invalid operation"},
        {SIGFPE, FPE_FLTOVF, false, "FLT_OVERFLOW"},
        {SIGFPE, SI_USER, false, "SIGFPE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(NSysFatalExceptionFilter, FaultOf(c.signal, c.signalCode, c.exitUnderWay)),
                  std::string(c.name) +
                      " at address 0xDEADBEEF00.  Please submit the .log and .err files to tech support.");
}

TEST(NSysCrashReport, ShortDescriptionsOfCodesWithoutASignal)
{
    PlatCrashCode code;
    // The status is set directly here instead of being derived from a signal.
    code.status = PlatCrashCode::kStackOverflow;
    EXPECT_STREQ(NSysExceptionDescription(code), "Stack overflow");
    EXPECT_STREQ(NSysExceptionName(code), "STACK_OVERFLOW");
    code.status = PlatCrashCode::kFltStackCheck;
    EXPECT_STREQ(NSysExceptionDescription(code), "Floating point stack overflow");
}
