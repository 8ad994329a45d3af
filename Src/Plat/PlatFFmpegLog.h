#pragma once

// Sends FFmpeg's own messages (warnings and worse) to the platform debug
// output instead of stderr, which the console's terminal view owns.
class PlatFFmpegLog {
public:
    // Installs the hook once per process; any thread may call it.
    static void Install();
};
