/*
 * Crashes child processes on purpose and checks what the crash handler leaves behind, then tests
 * its register capture and module lookup in the test process itself. Crash installs the handler
 * with the three formatters below and raises a fault; the handler calls them to fill the report,
 * the log and the message. The parent then judges the exit status, the child's stderr and the
 * files in a temporary folder. Module names come from a snapshot that must be refreshed before an
 * address is looked up.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <ucontext.h>
#include <unistd.h>

#include "Plat/PlatCrashAltStack.h"
#include "Plat/PlatCrashHandler.h"
#include "Plat/PlatModuleSnapshot.h"
#include "Plat/PlatProgramPath.h"
#include "Support/TempFolder.h"

namespace {

const char kSeparator[] = "//=====================================================\n";

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

size_t Count(const std::string& text, const std::string& part)
{
    // The search resumes one character after each hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A report in the engine's shape, enough to show each captured part.
void Report(const PlatCrashContext& c, PlatCrashWriter& out)
{
    // Leaving before the first write keeps the output empty, which is what makes the handler
    // create no report file.
    if (c.exitUnderWay)
        return;
    out.Text(kSeparator).Text(c.title).Char(' ').Text(c.version).Text("\n\n");
    out.Text("Exception code: ").Hex(c.code.status, 8).Char(' ').Text(c.code.name).Char('\n');
    for (size_t i = 0; i < c.frameCount; ++i) {
        const PlatCrashLocation& row = c.frames[i];
        out.Hex(row.address, 16).Char(' ').Hex(row.section, 4).Char(':').Hex(row.offset, 16);
        out.Char(' ').Text(row.module).Char('\n');
    }
}

void Log(const PlatCrashContext&, PlatCrashWriter& out)
{
    out.Text("APP: *** Fatal Error ***\n");
}

void Message(const PlatCrashContext& c, PlatCrashWriter& out)
{
    out.Text(c.code.name).Text(" at address 0x").Hex(c.fault.address, 1).Char('\n');
}

// Set by Crash before it installs the handler and read back through ExitUnderWay during the crash.
// The write happens in the forked child, so the parent's copy stays false.
bool s_exitUnderWay = false;

bool ExitUnderWay() noexcept
{
    return s_exitUnderWay;
}

void RaiseFault()
{
    // Raised rather than provoked: the sanitizers would catch a real fault
    // before the handler.
    raise(SIGSEGV);
}

void RaiseFaultOnThread()
{
    // An alternate signal stack belongs to a single thread, so this one sets up its own before it
    // faults. The join does not return when the handler works, since the handler ends the process.
    std::thread([] {
        PlatCrashAltStack stack;
        RaiseFault();
    }).join();
}

// Never reached, but the compiler cannot know it.
volatile int s_bottom = -1;

// Inlining would merge several levels into one frame; kept apart, each level takes at least the
// 1024 bytes of its array until the stack runs out.
[[gnu::noinline]] int Recurse(int depth)
{
    if (depth == s_bottom)
        return 0;
    // Volatile makes the compiler keep the array's store and load, and with them the stack space.
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    // Work after the call keeps it from becoming a loop.
    return Recurse(depth + 1) + frame[0];
}

void OverflowStack()
{
    Recurse(0);
}

// Runs in the child of a death test and does not return. The exit status tells the outcomes apart:
// 1 comes from the handler, 2 means that installing failed, 3 that the fault came back without
// ending the process.
void Crash(const std::string& report, const std::string& log, bool exitUnderWay, void (*fault)() = RaiseFault)
{
    s_exitUnderWay = exitUnderWay;
    PlatCrashSettings settings;
    settings.reportPath = report;
    settings.title = "Rufkin-Tam";
    settings.version = "1.2.3";
    settings.report = Report;
    settings.log = Log;
    settings.message = Message;
    settings.exitUnderWay = ExitUnderWay;
    if (!PlatCrashHandler::Install(settings))
        _exit(2);
    // Append mode lets a second child add its line after the first one's, which the test of two
    // runs counts on.
    PlatCrashHandler::SetLogDescriptor(open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    fault();
    _exit(3);
}

}  // namespace

// EXPECT_EXIT runs the statement in a child process and matches the pattern against its stderr,
// where the message formatter's text arrives. Handler and settings die with the child, but both
// runs share the folder, so the second must append to the first one's files.
TEST(PlatCrashHandler, EachCrashAppendsAReportAndEndsWithStatusOne)
{
    TempFolder folder;
    const std::string report = folder.HostPath("probe.ERR");
    const std::string log = folder.HostPath("probe.log");
    for (int run = 0; run < 2; ++run)
        EXPECT_EXIT(Crash(report, log, false), testing::ExitedWithCode(1), "ACCESS_VIOLATION at address 0x[0-9A-F]+");

    const std::string text = ReadFile(report);
    const std::string header =
        std::string(kSeparator) + "Rufkin-Tam 1.2.3\n\nException code: C0000005 ACCESS_VIOLATION\n";
    // rfind from position 0 can match at the start alone, so this checks that the report begins
    // with the header.
    EXPECT_EQ(text.rfind(header, 0), 0u) << text;
    EXPECT_EQ(Count(text, header), 2u) << text;
    // The stack runs through this test, so rows name this program.
    EXPECT_GE(Count(text, " " + PlatProgramPath::Get("") + "\n"), 2u) << text;
    EXPECT_EQ(ReadFile(log), "APP: *** Fatal Error ***\nAPP: *** Fatal Error ***\n");
}

TEST(PlatCrashHandler, ReportsFaultsOnOtherThreadsAndOverflowedStacks)
{
    TempFolder folder;
    const std::string report = folder.HostPath("probe.ERR");
    // Both children append to one report, hence the count of 2 below. The overflow case can be
    // handled only on an alternate stack, since the normal one has no room left for a handler.
    for (void (*fault)() : {RaiseFaultOnThread, OverflowStack})
        EXPECT_EXIT(Crash(report, folder.HostPath("probe.log"), false, fault), testing::ExitedWithCode(1),
                    "ACCESS_VIOLATION at address 0x");
    EXPECT_EQ(Count(ReadFile(report), "Exception code: C0000005 ACCESS_VIOLATION\n"), 2u);
}

// With the exit flag set, Report returns at once and no file may appear. Message ignores the flag,
// so its text still reaches stderr and the process still ends with status 1.
TEST(PlatCrashHandler, AFormatterThatWritesNothingSkipsItsOutput)
{
    TempFolder folder;
    const std::string report = folder.HostPath("probe.ERR");
    EXPECT_EXIT(Crash(report, folder.HostPath("probe.log"), true), testing::ExitedWithCode(1), "ACCESS_VIOLATION");
    EXPECT_FALSE(std::filesystem::exists(report));
}

TEST(PlatCrashHandler, UninstallRestoresTheDispositionsFoundAtInstall)
{
    struct sigaction before{};
    sigaction(SIGBUS, nullptr, &before);
    ASSERT_TRUE(PlatCrashHandler::Install(PlatCrashSettings{}));
    // Installing again must not record the handler's own dispositions as the ones to restore; a
    // single Uninstall has to bring back those from before the first call.
    ASSERT_TRUE(PlatCrashHandler::Install(PlatCrashSettings{}));
    EXPECT_TRUE(PlatCrashHandler::Installed());
    struct sigaction during{};
    sigaction(SIGBUS, nullptr, &during);
    EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
    // Without SA_ONSTACK the kernel would start the handler on the overflowed stack, and the
    // process would die without a report.
    EXPECT_NE(during.sa_flags & SA_ONSTACK, 0);

    PlatCrashHandler::Uninstall();
    EXPECT_FALSE(PlatCrashHandler::Installed());
    struct sigaction after{};
    sigaction(SIGBUS, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
    // Compared flag by flag: the C library adds its own on the way in.
    EXPECT_EQ(after.sa_flags & (SA_SIGINFO | SA_ONSTACK), before.sa_flags & (SA_SIGINFO | SA_ONSTACK));
}

// Hands Capture a hand-made signal context, so every expected register is known and no fault is
// needed. The layout is that of x86-64 Linux.
TEST(PlatCrashContext, CapturesRegistersAndPlacesTheFault)
{
    // The fault's module is looked up in the snapshot, so it must be filled before Capture runs.
    PlatModuleSnapshot::Refresh();
    ucontext_t context{};
    greg_t* g = context.uc_mcontext.gregs;
    const greg_t values[] = {REG_RAX, REG_RBX, REG_RCX, REG_RDX, REG_RSI, REG_RDI, REG_RBP, REG_RSP,
                             REG_R8,  REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15};
    // Each register gets a value of its own, so a swapped pair shows. RBP is at index 6 and gets
    // 0x1111 * 7 = 0x7777, the value expected below as the fault's frame.
    for (greg_t i = 0; i < 16; ++i)
        g[values[i]] = 0x1111 * (i + 1);
    // The address of a function in this program gives the fault a place that the module lookup can
    // name.
    g[REG_RIP] = reinterpret_cast<greg_t>(&ReadFile);
    g[REG_EFL] = 0x10246;
    // CS 0x33, GS 0x11, FS 0x22, SS 0x2B, with the flag that SS is saved.
    g[REG_CSGSFS] = static_cast<greg_t>(0x002B002200110033);
    context.uc_flags = 0x2;
    siginfo_t info{};
    info.si_signo = SIGFPE;
    info.si_code = FPE_INTDIV;

    PlatCrashContext c;
    PlatCrashContext::Capture(SIGFPE, &info, &context, c);
    EXPECT_EQ(c.code.status, PlatCrashCode::kIntDivideByZero);
    const PlatCrashRegisters& r = c.registers;
    const uint64_t captured[] = {r.rax, r.rbx, r.rcx, r.rdx, r.rsi, r.rdi, r.rbp, r.rsp,
                                 r.r8,  r.r9,  r.r10, r.r11, r.r12, r.r13, r.r14, r.r15};
    for (uint64_t i = 0; i < 16; ++i)
        EXPECT_EQ(captured[i], 0x1111 * (i + 1)) << i;
    EXPECT_EQ(r.flags, 0x10246u);
    EXPECT_EQ(r.cs, 0x33);
    EXPECT_EQ(r.gs, 0x11);
    EXPECT_EQ(r.fs, 0x22);
    EXPECT_EQ(r.ss, 0x2B);
    EXPECT_EQ(c.fault.address, reinterpret_cast<uint64_t>(&ReadFile));
    EXPECT_EQ(c.fault.frame, 0x7777u);
    EXPECT_EQ(std::string(c.fault.module), PlatProgramPath::Get(""));
    EXPECT_GE(c.fault.section, 1u);
}

TEST(PlatModuleSnapshot, NamesModulesAndSegmentsAsOfTheLastRefresh)
{
    PlatModuleSnapshot::Refresh();
    PlatCrashLocation location;
    EXPECT_FALSE(PlatModuleSnapshot::Find(0, location));
    ASSERT_TRUE(PlatModuleSnapshot::Find(reinterpret_cast<uint64_t>(&ReadFile), location));
    EXPECT_EQ(std::string(location.module), PlatProgramPath::Get(""));
    // Two addresses in one segment differ by their offsets.
    PlatCrashLocation next;
    ASSERT_TRUE(PlatModuleSnapshot::Find(reinterpret_cast<uint64_t>(&ReadFile) + 1, next));
    EXPECT_EQ(next.section, location.section);
    EXPECT_EQ(next.offset, location.offset + 1);

    // A library loaded later is unknown until the next refresh.
    // The first of two stock libraries that the program has not loaded (the
    // test programs link zlib through the sample park's FreeType).
    struct Candidate {
        const char* name;
        const char* symbol;
    };
    const Candidate* pick = nullptr;
    static constexpr Candidate kCandidates[] = {{"libz.so.1", "zlibVersion"}, {"libgmp.so.10", "__gmpz_init"}};
    for (const Candidate& candidate : kCandidates) {
        // RTLD_NOLOAD returns a handle only if the library is already loaded. That handle counts
        // as a reference, so it is closed again before moving on.
        if (void* present = dlopen(candidate.name, RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(present);
            continue;
        }
        pick = &candidate;
        break;
    }
    ASSERT_NE(pick, nullptr);
    void* library = dlopen(pick->name, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    const auto address = reinterpret_cast<uint64_t>(dlsym(library, pick->symbol));
    ASSERT_NE(address, 0u);
    PlatCrashLocation loaded;
    // The library is mapped by now, yet Find must miss it, because it answers from the snapshot
    // and not from the loader.
    EXPECT_FALSE(PlatModuleSnapshot::Find(address, loaded));
    PlatModuleSnapshot::Refresh();
    ASSERT_TRUE(PlatModuleSnapshot::Find(address, loaded));
    EXPECT_NE(std::string(loaded.module).find(pick->name), std::string::npos);
    EXPECT_GE(loaded.section, 1u);
    dlclose(library);
    // Refreshed after the close, so that the snapshot does not go on listing a library that may be
    // unmapped.
    PlatModuleSnapshot::Refresh();
}
