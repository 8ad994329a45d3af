#include <algorithm>

#include "AI/GridTiles.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "World/RufkinObject.h"

// Squares of radius 1, 2, ... around the point's tile, each clamped to the
// grid, x from the largest to the smallest and, within each x, y from the
// largest to the smallest. A square's inner part was searched as the square
// before it, so only its ring is tried again; squares that miss the grid
// (the point may lie off it) find nothing and are passed over. The search
// ends with the first square that covers the whole grid.
GamePoint World::NearestFreeTile(const RufkinObject& object, int32_t x, int32_t y) const
{
    const WalkGrid& grid = m_WalkGrid;
    const int64_t tx = x / WalkGrid::kTileSize - int64_t{grid.GetOriginX()};
    const int64_t ty = y / WalkGrid::kTileSize - int64_t{grid.GetOriginY()};
    const int64_t width = grid.GetWidth();
    const int64_t height = grid.GetHeight();
    const auto pixel = [&](int64_t tileX, int64_t tileY) {
        return GamePoint{GridTiles::Saturate((tileX + grid.GetOriginX()) * WalkGrid::kTileSize),
                         GridTiles::Saturate((tileY + grid.GetOriginY()) * WalkGrid::kTileSize)};
    };
    const auto isFree = [&](int64_t i, int64_t j) {
        return !object.IsFootprintBlocked(static_cast<int32_t>(i), static_cast<int32_t>(j));
    };

    if (width > 0 && height > 0) {
        const int64_t first = std::max({int64_t{1}, -tx, tx - (width - 1), -ty, ty - (height - 1)});
        for (int64_t r = first;; ++r) {
            const int64_t x0 = std::max(tx - r, int64_t{0});
            const int64_t x1 = std::min(tx + r, width - 1);
            const int64_t y0 = std::max(ty - r, int64_t{0});
            const int64_t y1 = std::min(ty + r, height - 1);
            for (int64_t i = x1; i >= x0; --i) {
                if (r == first || i == tx - r || i == tx + r) {
                    for (int64_t j = y1; j >= y0; --j) {
                        if (isFree(i, j))
                            return pixel(i, j);
                    }
                    continue;
                }
                for (const int64_t j : {ty + r, ty - r}) {
                    if (j >= y0 && j <= y1 && isFree(i, j))
                        return pixel(i, j);
                }
            }
            if (x0 == 0 && y0 == 0 && x1 == width - 1 && y1 == height - 1)
                break;
        }
    }
    NSysLog("No free tile near %d,%d -- using the point itself\n", x, y);
    return pixel(tx, ty);
}
