#pragma once

#include <array>
#include <cstdint>

// The coarse light grid laid over the playfield: one byte per 8 x 8 screen
// pixels, row-major, 64 meaning unchanged, lower darker, higher brighter.
inline constexpr int32_t kLightGridSize = 128;
inline constexpr int32_t kLightCell = 8;
inline constexpr uint8_t kLightNeutral = 64;
// The brightest value the component table has a row for (row value / 2).
inline constexpr uint8_t kLightBrightest = 127;
// The game's display, which the grid's margins are measured from.
inline constexpr int32_t kLightDisplayWidth = 640;
inline constexpr int32_t kLightDisplayHeight = 480;

// Light rows (value / 2) by 5-bit colour components: the component's new value.
using LightComponentTable = std::array<std::array<int32_t, 32>, 64>;

uint8_t* GetLightGrid() noexcept;
inline constexpr int32_t GetLightGridPitch() noexcept
{
    return kLightGridSize;
}
// The cells the display covers, with a margin of 4.
inline constexpr int32_t GetLightGridWidth() noexcept
{
    return kLightDisplayWidth / kLightCell + 4;
}
inline constexpr int32_t GetLightGridHeight() noexcept
{
    return kLightDisplayHeight / kLightCell + 4;
}

// At start-up: the whole grid neutral and the component table built.
void InitLightTables();
// Row 32 is the identity; rows below darken, rows above also add light.
const LightComponentTable& GetLightComponentTable() noexcept;
