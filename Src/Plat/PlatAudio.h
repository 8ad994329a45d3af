#pragma once

// SDL's audio subsystem. Main thread only.
class PlatAudio {
public:
    // Starts audio unless it runs; false when it cannot start.
    static bool Start();
    static void Stop();
};
