/*
 * Maps memory for a signal stack, registers it for the calling thread and remembers the former
 * registration for the destructor to restore.
 */
#include "Plat/PlatCrashAltStack.h"

#include <csignal>

#include <sys/mman.h>

PlatCrashAltStack::PlatCrashAltStack()
{
    void* memory = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kSize;
    stack_t previous{};
    if (sigaltstack(&stack, &previous) != 0) {
        munmap(memory, kSize);
        return;
    }
    m_previousBase = previous.ss_sp;
    m_previousSize = previous.ss_size;
    m_previousFlags = previous.ss_flags;
    // Set last, so a non-null value means registered; on failure the destructor does nothing.
    m_memory = memory;
}

PlatCrashAltStack::~PlatCrashAltStack()
{
    if (!m_memory)
        return;
    stack_t previous{};
    previous.ss_sp = m_previousBase;
    previous.ss_size = m_previousSize;
    // SS_ONSTACK is only reported, never set.
    previous.ss_flags = m_previousFlags & SS_DISABLE;
    // The old stack goes back before the unmapping, or a signal could run on unmapped memory.
    sigaltstack(&previous, nullptr);
    munmap(m_memory, kSize);
}
