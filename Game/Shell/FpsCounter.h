#pragma once

#include <cstdint>

#include "Sys/NSysString.h"

// Frames per second over a window of about a second, shown in an LED text
// item and rewritten at most about ten times a second.
class FpsCounter {
public:
    // Once per frame: counts the frame and, more than 100 ms after the last
    // update, writes "FPS %3.1f" into the item; more than 1000 ms after the
    // window's start, the window starts again. Nothing without an item.
    void Tick();

    // Window start and last update := now (engine clock), count := 0.
    void Restart();
    int32_t GetItem() const noexcept { return m_item; }
    void SetItem(int32_t item) noexcept { m_item = item; }
    const NSysString& GetText() const noexcept { return m_text; }

private:
    uint32_t m_windowStart = 0;
    uint32_t m_lastUpdate = 0;
    int32_t m_frames = 0;
    NSysString m_text;
    int32_t m_item = -1;
};
