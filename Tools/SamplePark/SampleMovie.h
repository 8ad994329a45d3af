#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a placeholder film: AVI with MJPEG pictures (fixed quality, 15
// frames a second) and, with a tone, 16-bit PCM mono sound at 22050 Hz,
// through FFmpeg's own encoder and muxer with its bit-exact flags, so the
// same description gives the same bytes on every run.
class SampleMovie {
public:
    static constexpr int32_t kFramesPerSecond = 15;
    static constexpr int32_t kSampleRate = 22050;

    struct Rgb {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
    };
    // frames pictures of one flat colour.
    struct Scene {
        Rgb colour;
        int32_t frames = 0;
    };
    struct Description {
        int32_t width = 320;
        int32_t height = 240;
        std::vector<Scene> scenes;
        // A square of the colour at full light that crosses the picture once.
        bool square = false;
        // The tone's pitch; 0 writes no sound track.
        int32_t toneHz = 0;
    };

    // Writes the film at hostPath; false, with a log line, when it cannot.
    [[nodiscard]] static bool Write(const std::string& hostPath, const Description& film);
};
