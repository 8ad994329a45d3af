#pragma once

#include <cstdint>

class IsoObject;

// The idle fidget that players and suspects share: whether it started, the
// base of the idle animation (1 while idle, a fidget's base while one plays)
// and when the next fidget is due on the engine clock, a fixed delay plus a
// presentation draw below the spread after the last.
class FidgetTimer {
public:
    FidgetTimer(int32_t base, int32_t delayMs, int32_t spreadMs) noexcept
        : m_base(base), m_delayMs(delayMs), m_spreadMs(spreadMs)
    {
    }

    bool IsStarted() const noexcept { return m_started != 0; }
    int32_t GetBase() const noexcept { return m_base; }
    // Idle, between fidgets.
    bool IsIdle() const noexcept { return m_base >= 1 && m_base <= 8; }
    bool IsDue(uint32_t now) const noexcept;

    // Idle from now, the next fidget scheduled.
    void Start(uint32_t now);
    // A fidget with that animation base plays; none is scheduled.
    void Play(int32_t base) noexcept
    {
        m_base = base;
        m_next = -1;
    }
    // Idle again after a fidget.
    void Rest(uint32_t now);
    // Another state than idle: the fidget ends.
    void End() noexcept
    {
        m_started = 0;
        m_base = 1;
    }
    // The walk is abandoned: not started, base as given.
    void Clear(int32_t base) noexcept
    {
        m_started = 0;
        m_base = base;
        m_next = -1;
    }

    // The object's animation shows its last frame (or it has none).
    static bool ShowsLastFrame(const IsoObject& object);

    // The timer as a saved game carries it: the next fidget counted from
    // now, since the clock of a loaded game reads otherwise.
    struct Saved {
        uint8_t started = 0;
        int32_t base = 1;
        bool scheduled = false;
        int32_t dueInMs = 0;

        bool operator==(const Saved&) const = default;
    };
    Saved Save(uint32_t now) const noexcept;
    void Resume(const Saved& saved, uint32_t now) noexcept;

private:
    void Schedule(uint32_t now);

    uint8_t m_started = 0;
    int32_t m_base;
    int32_t m_next = -1;
    int32_t m_delayMs;
    int32_t m_spreadMs;
};
