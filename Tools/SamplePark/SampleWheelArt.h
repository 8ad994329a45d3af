#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The two wheels' art in the interface packs "UI/Wheels.res" (pictures and
// the tick sound) and "UI/Wheels.a" (animations): for each wheel twelve
// pictures, each with another segment under the pointer at the top, and
// twelve spins, one per segment, that turn fast, slow down with a tick on
// each new picture, and stop on their own segment. The spins are isometric
// animations, as the game's factory reads every animation, at 10 frames a
// second, played once.
class SampleWheelArt {
public:
    static constexpr int32_t kSegments = 12;
    static constexpr int32_t kFrames = 110;
    static constexpr int32_t kRate = 10;
    static constexpr int32_t kSize = 160;
    static constexpr const char* kTick = "Wheels\\Tick.wav";

    // "Wheels\FunSpin<segment + 1>.anm" or "Wheels\ChaosSpin...".
    static std::string SpinName(bool fun, int32_t segment);
    // The picture a spin shows at a frame: the segment under the pointer.
    static int32_t SegmentShown(int32_t segment, int32_t frame);
    // Frames on which the wheel moves on while it slows down.
    static bool Ticks(int32_t frame);

    [[nodiscard]] static bool Write(const std::string& park);
    // Reads every spin back through the isometric animations' reader: one
    // line per problem.
    static std::vector<std::string> Check(const std::string& park);
};
