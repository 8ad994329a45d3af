#pragma once

#include <cstdint>

class NInpDevice;

// The running application as the display switches, the on-screen texts and
// the hot keys see it. The game application implements it and makes itself
// current at start-up; without a current host the texts keep no time, draw in
// the fallback colour, and the switches touch no display or sound.
class ShellHost {
public:
    // The application stopwatch in milliseconds: it stands still while the
    // application is inactive.
    virtual uint32_t StopwatchElapsed() const = 0;
    // The video interface's pixel format id (2 = 555, 3 = 565); 0 without one.
    virtual uint32_t PixelFormatId() const = 0;
    // Sets the current display mode again, pages no longer asked for in
    // system memory; when that fails, the unchanged mode again.
    virtual void ReapplyDisplayMode() = 0;
    // The keyboard device; null without one.
    virtual NInpDevice* Keyboard() = 0;
    // The sound interface's CD volume; the interface keeps its own range.
    virtual int32_t GetCdVolume() = 0;
    virtual void SetCdVolume(int32_t volume) = 0;

    static ShellHost* GetCurrent() noexcept { return s_current; }
    static void SetCurrent(ShellHost* host) noexcept { s_current = host; }

protected:
    ~ShellHost() = default;

private:
    static inline ShellHost* s_current = nullptr;
};
