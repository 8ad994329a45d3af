#include "Plat/PlatCrashContext.h"

#include <csignal>

#include <execinfo.h>
#include <ucontext.h>

#include "Plat/PlatModuleSnapshot.h"

namespace {

uint16_t Selector(uint64_t packed, unsigned shift) noexcept
{
    return static_cast<uint16_t>(packed >> shift);
}

// DS and ES are not saved with a 64-bit signal frame; user code cannot
// change them, so their current values are the faulting thread's.
uint16_t CurrentDs() noexcept
{
    uint16_t value;
    __asm__ volatile("movw %%ds, %0" : "=r"(value));
    return value;
}

uint16_t CurrentEs() noexcept
{
    uint16_t value;
    __asm__ volatile("movw %%es, %0" : "=r"(value));
    return value;
}

uint16_t CurrentSs() noexcept
{
    uint16_t value;
    __asm__ volatile("movw %%ss, %0" : "=r"(value));
    return value;
}

// Set in uc_flags when the kernel saved SS in the selector word.
constexpr unsigned long kContextHasSs = 0x2;

}  // namespace

void PlatCrashContext::Capture(int signal, const void* signalInfo, const void* userContext,
                               PlatCrashContext& out) noexcept
{
    out.signal = signal;
    const auto* info = static_cast<const siginfo_t*>(signalInfo);
    if (info) {
        out.signalCode = info->si_code;
        out.dataAddress = reinterpret_cast<uint64_t>(info->si_addr);
    }
    out.code = PlatCrashCode::FromSignal(signal, out.signalCode);

    const auto* context = static_cast<const ucontext_t*>(userContext);
    if (context) {
        const greg_t* g = context->uc_mcontext.gregs;
        PlatCrashRegisters& r = out.registers;
        r.rax = static_cast<uint64_t>(g[REG_RAX]);
        r.rbx = static_cast<uint64_t>(g[REG_RBX]);
        r.rcx = static_cast<uint64_t>(g[REG_RCX]);
        r.rdx = static_cast<uint64_t>(g[REG_RDX]);
        r.rsi = static_cast<uint64_t>(g[REG_RSI]);
        r.rdi = static_cast<uint64_t>(g[REG_RDI]);
        r.rbp = static_cast<uint64_t>(g[REG_RBP]);
        r.rsp = static_cast<uint64_t>(g[REG_RSP]);
        r.r8 = static_cast<uint64_t>(g[REG_R8]);
        r.r9 = static_cast<uint64_t>(g[REG_R9]);
        r.r10 = static_cast<uint64_t>(g[REG_R10]);
        r.r11 = static_cast<uint64_t>(g[REG_R11]);
        r.r12 = static_cast<uint64_t>(g[REG_R12]);
        r.r13 = static_cast<uint64_t>(g[REG_R13]);
        r.r14 = static_cast<uint64_t>(g[REG_R14]);
        r.r15 = static_cast<uint64_t>(g[REG_R15]);
        r.rip = static_cast<uint64_t>(g[REG_RIP]);
        r.flags = static_cast<uint64_t>(g[REG_EFL]);
        // One word holds CS, GS, FS and (when flagged) SS, 16 bits each.
        const auto selectors = static_cast<uint64_t>(g[REG_CSGSFS]);
        r.cs = Selector(selectors, 0);
        r.gs = Selector(selectors, 16);
        r.fs = Selector(selectors, 32);
        r.ss = (context->uc_flags & kContextHasSs) != 0 ? Selector(selectors, 48) : CurrentSs();
        r.ds = CurrentDs();
        r.es = CurrentEs();
    }

    out.fault = PlatCrashLocation{};
    out.fault.address = out.registers.rip;
    out.fault.frame = out.registers.rbp;
    PlatModuleSnapshot::Find(out.fault.address, out.fault);
}

void PlatCrashContext::PrimeStackWalk() noexcept
{
    // The first walk loads the unwinder library; do it now, not in a handler.
    void* frame[1];
    backtrace(frame, 1);
}

void PlatCrashContext::CaptureStack(PlatCrashContext& out) noexcept
{
    // The walk starts in the handler and passes through the signal frame,
    // which reports the faulting instruction: the stack shown starts there.
    void* walked[kMaxFrames + 16];
    const int count = backtrace(walked, static_cast<int>(sizeof walked / sizeof walked[0]));
    int first = 0;
    while (first < count && reinterpret_cast<uint64_t>(walked[first]) != out.fault.address)
        ++first;

    out.frameCount = 0;
    out.frames[out.frameCount++] = out.fault;
    // Without the faulting instruction in the walk the whole walk is shown,
    // handler frames included, rather than nothing.
    int next = first < count ? first + 1 : 0;
    for (; next < count && out.frameCount < kMaxFrames; ++next) {
        PlatCrashLocation& row = out.frames[out.frameCount++];
        row = PlatCrashLocation{};
        row.address = reinterpret_cast<uint64_t>(walked[next]);
        PlatModuleSnapshot::Find(row.address, row);
    }
}
