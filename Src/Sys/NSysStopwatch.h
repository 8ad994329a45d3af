#pragma once

#include <cstdint>

// Application time that stands still while paused. Readings are the low 32
// bits of the engine clock; all arithmetic is unsigned and modular.
class NSysStopwatch {
public:
    NSysStopwatch();

    void Restart();
    void Pause();
    // Goes on from the time elapsed at the pause; nothing unless paused.
    void Resume();
    uint32_t Elapsed() const;
    void SetElapsed(uint32_t milliseconds);

private:
    uint32_t m_start;
    uint32_t m_pauseTime = 0;
    bool m_paused = false;
};
