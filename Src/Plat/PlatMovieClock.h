#pragma once

#include <cstdint>

// A movie's position in milliseconds on the caller's clock: it runs from Run
// to Stop and holds in between; Restart puts it back to 0.
class PlatMovieClock {
public:
    void Run(uint64_t now) noexcept;
    void Stop(uint64_t now) noexcept;
    void Restart(uint64_t now) noexcept;
    // The position at now (a now earlier than the last Run counts as that Run).
    uint64_t Position(uint64_t now) const noexcept;
    bool Running() const noexcept { return m_running; }

private:
    bool m_running = false;
    uint64_t m_started = 0;   // the caller's time of the last Run or Restart while running
    uint64_t m_position = 0;  // the position at m_started
};
