#pragma once

#include <cstdint>

#include "Shell/ShellHost.h"
#include "Sys/NSysStopwatch.h"

class NInpDevice;

// The application for the display switches while it lives (it is made
// current and puts the previous host back): a real stopwatch on the engine
// clock (use FakeClock), a set pixel format and keyboard, a CD volume that
// keeps what it is given, and a count of display mode resets.
class FakeShellHost : public ShellHost {
public:
    FakeShellHost();
    ~FakeShellHost();
    FakeShellHost(const FakeShellHost&) = delete;
    FakeShellHost& operator=(const FakeShellHost&) = delete;

    uint32_t StopwatchElapsed() const override { return stopwatch.Elapsed(); }
    uint32_t PixelFormatId() const override { return formatId; }
    void ReapplyDisplayMode() override { ++modeResets; }
    NInpDevice* Keyboard() override { return keyboard; }
    int32_t GetCdVolume() override { return cdVolume; }
    void SetCdVolume(int32_t volume) override { cdVolume = volume; }

    NSysStopwatch stopwatch;
    uint32_t formatId = 3;
    NInpDevice* keyboard = nullptr;
    int32_t cdVolume = 50;
    int32_t modeResets = 0;

private:
    ShellHost* m_previous;
};
