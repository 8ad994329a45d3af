/*
 * Formats the text for a fault and registers the functions that write it with the platform's crash
 * handler. NSysInstallCrashReport hands over three of them: one for the report with registers and
 * call stack, one for the log and one for the message. The log and the message share the sentence
 * built by NSysFatalExceptionFilter. Once an exit is under way, the report and log functions write
 * nothing.
 */
#include "Sys/NSysCrashReport.h"

#include "Plat/PlatCrashHandler.h"
#include "Sys/NSysProgramName.h"

namespace {

// Addresses, registers and offsets show all 64 bits.
constexpr unsigned kWide = 16;

struct Description {
    uint32_t status;
    const char* text;
};

// A status missing here is shown by its name instead, so the table need not be complete.
constexpr Description kDescriptions[] = {
    {PlatCrashCode::kAccessViolation, "Access Violation"},
    {PlatCrashCode::kInPageError, "In page error"},
    {PlatCrashCode::kIllegalInstruction, "Illegal instruction"},
    {PlatCrashCode::kFltDivideByZero, "Floating point divide by zero"},
    {PlatCrashCode::kFltInvalidOperation, "Floating point invalid operation"},
    {PlatCrashCode::kFltStackCheck, "Floating point stack overflow"},
    {PlatCrashCode::kIntDivideByZero, "Integer divide by zero"},
    {PlatCrashCode::kPrivInstruction, "Privileged instruction"},
    {PlatCrashCode::kStackOverflow, "Stack overflow"},
};

// Writes section, offset and module. The caller picks the digits for the section: 2 on the fault
// address line, 4 in the call stack rows.
void Location(const PlatCrashLocation& location, unsigned sectionDigits, PlatCrashWriter& out)
{
    out.Hex(location.section, sectionDigits).Char(':').Hex(location.offset, kWide).Char(' ').Text(location.module);
}

void Register(const char* name, uint64_t value, PlatCrashWriter& out)
{
    out.Text(name).Char(':').Hex(value, kWide).Char('\n');
}

void WriteRegisters(const PlatCrashRegisters& r, PlatCrashWriter& out)
{
    out.Text("\nRegisters:\n");
    // Pairs each name with its value, so one loop writes the rows in this order.
    const struct {
        const char* name;
        uint64_t value;
    } general[] = {
        {"RAX", r.rax}, {"RBX", r.rbx}, {"RCX", r.rcx}, {"RDX", r.rdx}, {"RSI", r.rsi}, {"RDI", r.rdi}, {"R8", r.r8},
        {"R9", r.r9},   {"R10", r.r10}, {"R11", r.r11}, {"R12", r.r12}, {"R13", r.r13}, {"R14", r.r14}, {"R15", r.r15},
    };
    for (const auto& entry : general)
        Register(entry.name, entry.value, out);
    // Segment selectors are 16 bits wide, so four digits hold them.
    out.Text("CS:RIP:").Hex(r.cs, 4).Char(':').Hex(r.rip, kWide).Char('\n');
    out.Text("SS:RSP:").Hex(r.ss, 4).Char(':').Hex(r.rsp, kWide).Text("  RBP:").Hex(r.rbp, kWide).Char('\n');
    out.Text("DS:").Hex(r.ds, 4).Text("  ES:").Hex(r.es, 4).Text("  FS:").Hex(r.fs, 4).Text("  GS:").Hex(r.gs, 4);
    out.Char('\n');
    out.Text("Flags:").Hex(r.flags, kWide).Char('\n');
}

// The log's account of a fault that ends the program.
void WriteFatalLog(const PlatCrashContext& context, PlatCrashWriter& out)
{
    if (context.exitUnderWay)
        return;
    out.Text("APP: *** Fatal Error ***\nAPP: ");
    NSysFatalExceptionFilter(context, out);
    out.Char('\n');
}

// Unlike WriteFatalLog, this writes even while an exit is under way; the sentence then carries the
// exception's name instead of its description.
void WriteFatalMessage(const PlatCrashContext& context, PlatCrashWriter& out)
{
    NSysFatalExceptionFilter(context, out);
    out.Char('\n');
}

}  // namespace

const char* NSysExceptionName(const PlatCrashCode& code)
{
    // The platform's name for the status comes first; the name carried in the code is used only
    // when there is none.
    const char* name = PlatCrashCode::Name(code.status);
    return name ? name : code.name;
}

const char* NSysExceptionDescription(const PlatCrashCode& code)
{
    for (const Description& description : kDescriptions)
        if (description.status == code.status)
            return description.text;
    return NSysExceptionName(code);
}

void NSysWriteCrashReport(const PlatCrashContext& context, PlatCrashWriter& out)
{
    out.Text("//=====================================================\n").Text(context.title);
    if (context.version[0] != '\0')
        out.Char(' ').Text(context.version);
    out.Text("\n\n");
    out.Text("Exception code: ").Hex(context.code.status, 8).Char(' ').Text(NSysExceptionName(context.code));
    out.Char('\n');
    out.Text("Fault address:  ").Hex(context.fault.address, kWide).Char(' ');
    Location(context.fault, 2, out);
    out.Char('\n');
    WriteRegisters(context.registers, out);
    NSysWriteCallStack(context, out);
}

void NSysWriteCallStack(const PlatCrashContext& context, PlatCrashWriter& out)
{
    out.Text("\nCall stack:\n").Text("Address   Frame     Logical addr  Module\n");
    // Stops after kMaxFrames rows even if frameCount is larger; a count of 0 leaves just the
    // headings.
    for (size_t i = 0; i < context.frameCount && i < PlatCrashContext::kMaxFrames; ++i) {
        const PlatCrashLocation& row = context.frames[i];
        out.Hex(row.address, kWide).Text("  ").Hex(row.frame, kWide).Text("  ");
        Location(row, 4, out);
        out.Char('\n');
    }
}

void NSysCrashReportFilter(const PlatCrashContext& context, PlatCrashWriter& out)
{
    // The check sits here and not in NSysWriteCrashReport, so a direct call to that function
    // writes the report even during an exit.
    if (!context.exitUnderWay)
        NSysWriteCrashReport(context, out);
}

void NSysFatalExceptionFilter(const PlatCrashContext& context, PlatCrashWriter& out)
{
    // Outside an exit, an access violation reads "Access Violation at address 0x" followed by the
    // fault address.
    const char* name = context.exitUnderWay ? NSysExceptionName(context.code) : NSysExceptionDescription(context.code);
    out.Text(name).Text(" at address 0x").Hex(context.fault.address, 1);
    out.Text(".  Please submit the .log and .err files to tech support.");
}

bool NSysInstallCrashReport(const char* programPath, const char* title, const char* version,
                            bool (*exitUnderWay)() noexcept)
{
    PlatCrashSettings settings;
    // Without a program path there is nowhere to put the report.
    if (programPath && programPath[0] != '\0')
        settings.reportPath = static_cast<const char*>(NSysProgramName::ReportName(programPath));
    // A null title or version is passed on as empty text, and an empty version is left out of the
    // report's heading.
    settings.title = title ? title : "";
    settings.version = version ? version : "";
    settings.report = NSysCrashReportFilter;
    settings.log = WriteFatalLog;
    settings.message = WriteFatalMessage;
    settings.exitUnderWay = exitUnderWay;
    return PlatCrashHandler::Install(settings);
}

// Ties the handler to the lifetime of this object, so it must live for as long as faults are to be
// reported.
NSysCrashReport::NSysCrashReport(const char* programPath, const char* title, const char* version,
                                 bool (*exitUnderWay)() noexcept)
    : m_installed(NSysInstallCrashReport(programPath, title, version, exitUnderWay))
{
}

NSysCrashReport::~NSysCrashReport()
{
    // Only a successful install is undone; after a failed one there is nothing of this object's to
    // remove.
    if (m_installed)
        PlatCrashHandler::Uninstall();
}
