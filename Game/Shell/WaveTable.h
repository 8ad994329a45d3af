#pragma once

#include <array>
#include <cstdint>

// The game's sounds by number: each wave is a file of the sound folder.
// Waves 0-2 are short interface sounds kept loaded; 3-405 are streamed or
// played once at a place; the last one is listed but never played.
class WaveTable {
public:
    static constexpr int32_t kWaves = 407;
    static constexpr int32_t kPreloaded = 3;
    static constexpr int32_t kFirstPlayable = 3;
    static constexpr int32_t kLastPlayable = 405;

    static constexpr bool IsPlayable(int32_t wave) noexcept { return wave >= kFirstPlayable && wave <= kLastPlayable; }

    static const std::array<const char*, kWaves> kNames;
};
