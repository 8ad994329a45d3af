#pragma once

#include <cstdint>
#include <span>

// An event that threads wait on. An auto-reset event lets one waiter through
// per Set and is reset by it; a manual-reset event stays set, letting every
// waiter through, until Reset. All events share one lock and one condition
// variable: there are few events and they are rarely set.
class PlatEvent {
public:
    static constexpr uint32_t kInfinite = 0xFFFFFFFF;

    explicit PlatEvent(bool manualReset = false, bool initiallySet = false) noexcept;
    PlatEvent(const PlatEvent&) = delete;
    PlatEvent& operator=(const PlatEvent&) = delete;

    void Set();
    void Reset();
    // True when the event was set within timeoutMs (consuming it if auto-reset).
    bool Wait(uint32_t timeoutMs = kInfinite);
    bool IsSet() const;

    // Waits until any of events is set; returns the lowest set index, consuming
    // only that event if it is auto-reset, or -1 when timeoutMs passes first.
    static int WaitAny(std::span<PlatEvent* const> events, uint32_t timeoutMs = kInfinite);

private:
    bool m_manualReset;
    bool m_set;
};
