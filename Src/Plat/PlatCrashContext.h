#pragma once

#include <cstddef>
#include <cstdint>

#include "Plat/PlatCrashCode.h"

// Where an address lies among the loaded modules.
struct PlatCrashLocation {
    uint64_t address = 0;
    // The row's frame pointer; 0 where the stack walk gives none.
    uint64_t frame = 0;
    // File name of the module holding the address; "" when unknown.
    const char* module = "";
    // 1-based index of the module's loaded segment holding the address and
    // the offset within it; 0 and 0 when unknown.
    unsigned section = 0;
    uint64_t offset = 0;
};

// The x86-64 registers at the fault.
struct PlatCrashRegisters {
    uint64_t rax = 0, rbx = 0, rcx = 0, rdx = 0, rsi = 0, rdi = 0, rbp = 0, rsp = 0;
    uint64_t r8 = 0, r9 = 0, r10 = 0, r11 = 0, r12 = 0, r13 = 0, r14 = 0, r15 = 0;
    uint64_t rip = 0, flags = 0;
    uint16_t cs = 0, ss = 0, ds = 0, es = 0, fs = 0, gs = 0;
};

// Everything a crash report shows, captured in the signal handler into plain
// data, so that a report can be formatted by a pure function and tested on
// a made-up context. Texts point into storage that lives as long as the
// handler is installed.
struct PlatCrashContext {
    static constexpr size_t kMaxFrames = 64;

    int signal = 0;
    int signalCode = 0;
    PlatCrashCode code;
    // The address the faulting access touched (si_addr).
    uint64_t dataAddress = 0;
    // The faulting instruction.
    PlatCrashLocation fault;
    PlatCrashRegisters registers;
    // The call stack from the faulting instruction outwards.
    size_t frameCount = 0;
    PlatCrashLocation frames[kMaxFrames];

    // Fixed at installation.
    const char* title = "";
    const char* version = "";
    // Whether the program was already ending when the fault came.
    bool exitUnderWay = false;

    // Fills the signal, code, addresses and registers from a handler's
    // arguments: signalInfo is a siginfo_t, userContext a ucontext_t (typed
    // loosely so that the engine sees no host header). Async-signal-safe.
    static void Capture(int signal, const void* signalInfo, const void* userContext, PlatCrashContext& out) noexcept;

    // Fills the call stack by glibc's unwinder, which must have been primed
    // (PrimeStackWalk) so that it loads nothing in the handler.
    static void CaptureStack(PlatCrashContext& out) noexcept;
    static void PrimeStackWalk() noexcept;
};
