#pragma once

#include <array>
#include <cstdint>

#include "Sys/NSysArray.h"

class GameWorld;

// The walkable ground of an area: one cell per 16 by 16 world-pixel tile over
// the area's bounds, holding the blocking bits that objects put there. Bit 1
// blocks always, bit 4 blocks except while the villain chase runs, bit 2 is
// kept but never blocks.
//
// Footprints overlap, so each tile counts its holders per bit and a bit stays
// set while any holder remains: one object leaving never frees ground that
// another still covers. Each Build and Clear starts a new build number; marks
// taken under an older one are gone with the cells they were made on.
class WalkGrid {
public:
    static constexpr int32_t kTileSize = 16;
    static constexpr int32_t kBlockAlways = 1;
    static constexpr int32_t kMarkOnly = 2;
    static constexpr int32_t kBlockOutsideChase = 4;
    static constexpr int32_t kBitMask = 7;

    // Covers every tile from the one holding (left, top) to the one holding
    // (right, bottom), edges included; all cells free.
    void Build(GameWorld* world, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Empties the grid and releases its storage.
    void Clear();

    // Grid-relative tile; tiles outside the grid block.
    bool IsBlocked(int32_t x, int32_t y) const noexcept;
    bool Contains(int32_t x, int32_t y) const noexcept { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // The bits set in a tile inside the grid.
    int32_t GetCell(int32_t x, int32_t y) const noexcept { return m_cells[x + y * m_width]; }

    // One more (or one fewer) holder of each of the bits at a tile inside the grid.
    void AddBits(int32_t x, int32_t y, int32_t bits) noexcept;
    void RemoveBits(int32_t x, int32_t y, int32_t bits) noexcept;

    int32_t GetOriginX() const noexcept { return m_originX; }
    int32_t GetOriginY() const noexcept { return m_originY; }
    int32_t GetWidth() const noexcept { return m_width; }
    int32_t GetHeight() const noexcept { return m_height; }
    uint32_t GetBuildNumber() const noexcept { return m_buildNumber; }

private:
    // Holders of bits 1, 2 and 4.
    using Holders = std::array<uint16_t, 3>;

    int32_t m_originX = 0;
    int32_t m_originY = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    GameWorld* m_owner = nullptr;
    NSysArray<int32_t> m_cells;
    NSysArray<Holders> m_holders;
    uint32_t m_buildNumber = 0;
};
