/*
 * Holds the one light grid and the table that maps a light row and a 5-bit colour component to its
 * lit value.
 */
#include "Shell/LightGrid.h"

#include <algorithm>
#include <cstring>

namespace {

uint8_t g_grid[kLightGridSize * kLightGridSize];
LightComponentTable g_table;

}  // namespace

uint8_t* GetLightGrid() noexcept
{
    return g_grid;
}

const LightComponentTable& GetLightComponentTable() noexcept
{
    return g_table;
}

void InitLightTables()
{
    std::memset(g_grid, kLightNeutral, sizeof g_grid);
    for (int32_t row = 0; row < 64; ++row) {
        // Row 32 adds 1, which the shift drops: component 10 gives (1 + 320) >> 5 = 10.
        const int32_t added = row > 32 ? (row - 31) * (row - 31) : 0;
        for (int32_t component = 0; component < 32; ++component)
            g_table[size_t(row)][size_t(component)] = std::min(std::min(added + row * component, 1024) >> 5, 31);
    }
}
