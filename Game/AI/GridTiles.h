#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "World/WalkGrid.h"

// Walk-grid tiles and world pixels by one grid's origin (0 without a grid):
// a pixel's tile truncates toward zero, a tile's pixel is its corner. A
// character places others by its own world's grid, since they may stand in
// none.
class GridTiles {
public:
    explicit GridTiles(const WalkGrid* grid) noexcept
        : m_originX(grid ? grid->GetOriginX() : 0), m_originY(grid ? grid->GetOriginY() : 0)
    {
    }

    int32_t TileX(int32_t x) const noexcept { return x / WalkGrid::kTileSize - m_originX; }
    int32_t TileY(int32_t y) const noexcept { return y / WalkGrid::kTileSize - m_originY; }
    int32_t PixelX(int32_t tileX) const noexcept { return Pixel(tileX, m_originX); }
    int32_t PixelY(int32_t tileY) const noexcept { return Pixel(tileY, m_originY); }

    // A world coordinate worked out in 64 bits, held to the int32 range:
    // positions come from level data, so offsets from them may not overflow.
    static int32_t Saturate(int64_t value) noexcept
    {
        return static_cast<int32_t>(
            std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }

private:
    static int32_t Pixel(int32_t tile, int32_t origin) noexcept
    {
        return Saturate((int64_t{tile} + origin) * WalkGrid::kTileSize);
    }

    int32_t m_originX;
    int32_t m_originY;
};
