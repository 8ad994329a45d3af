#pragma once

#include <cstdint>
#include <mutex>

// The engine's lock. Recursive: the thread that holds it may enter again and
// leaves as often as it entered.
class NSysCriticalSection {
public:
    NSysCriticalSection() = default;
    NSysCriticalSection(const NSysCriticalSection&) = delete;
    NSysCriticalSection& operator=(const NSysCriticalSection&) = delete;

    void Enter();
    // Returns 0.
    int32_t Leave();

    // Holds the section for the life of the guard.
    class Guard {
    public:
        explicit Guard(NSysCriticalSection& section) : m_section(section) { m_section.Enter(); }
        ~Guard() { m_section.Leave(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        NSysCriticalSection& m_section;
    };

private:
    std::recursive_mutex m_mutex;
};
