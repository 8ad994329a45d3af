#pragma once

#include <string>

// SDL's video subsystem. Main thread only.
class PlatVideo {
public:
    static constexpr int kFallbackWidth = 640;
    static constexpr int kFallbackHeight = 480;

    // Starts video unless it runs; false when it cannot start (ErrorNumber,
    // LastError), also when SDL reached no display and fell back to a driver
    // that shows nothing ("offscreen", "dummy"): those serve only when
    // SDL_VIDEODRIVER names them, as headless runs do (SDL_VIDEODRIVER=dummy).
    static bool Start();
    static void Stop();
    static bool Started() noexcept;

    // The desktop mode of display 0, starting video when needed; 640 x 480
    // when video cannot start.
    static void DesktopSize(int& width, int& height);

    // errno at the last failure, or -1 when it gave none.
    static int ErrorNumber() noexcept;
    // SDL's description of the last failure.
    static std::string LastError();
};
