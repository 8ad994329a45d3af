#include "World/WalkGrid.h"

#include <limits>

#include "World/GameWorld.h"

namespace {

// Bounds beyond this many tiles are not an area: the grid stays empty.
constexpr int64_t kMaxTiles = int64_t{1} << 24;

}  // namespace

void WalkGrid::Build(GameWorld* world, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_owner = world;
    ++m_buildNumber;
    m_originX = left / kTileSize;
    m_originY = top / kTileSize;
    // Counted from the edge tiles themselves, so that bounds that do not start
    // on a tile boundary still take in the right and bottom edge tiles.
    const int64_t width = int64_t{right / kTileSize} - m_originX + 1;
    const int64_t height = int64_t{bottom / kTileSize} - m_originY + 1;
    const bool sound = width > 0 && height > 0 && width * height <= kMaxTiles;
    m_width = sound ? static_cast<int32_t>(width) : 0;
    m_height = sound ? static_cast<int32_t>(height) : 0;
    m_cells.SetSize(0);
    m_holders.SetSize(0);
    m_cells.SetSize(m_width * m_height);
    m_holders.SetSize(m_width * m_height);
}

void WalkGrid::Clear()
{
    ++m_buildNumber;
    m_width = 0;
    m_height = 0;
    m_cells.RemoveAll();
    m_holders.RemoveAll();
}

bool WalkGrid::IsBlocked(int32_t x, int32_t y) const noexcept
{
    if (!Contains(x, y))
        return true;
    const bool chase = m_owner && m_owner->IsChaseRunning();
    const int32_t blocking = chase ? kBlockAlways : kBlockAlways | kBlockOutsideChase;
    return (GetCell(x, y) & blocking) != 0;
}

void WalkGrid::AddBits(int32_t x, int32_t y, int32_t bits) noexcept
{
    const int32_t i = x + y * m_width;
    for (int32_t b = 0; b < 3; ++b) {
        if (bits & (1 << b) && m_holders[i][b] < std::numeric_limits<uint16_t>::max()) {
            ++m_holders[i][b];
            m_cells[i] |= 1 << b;
        }
    }
}

void WalkGrid::RemoveBits(int32_t x, int32_t y, int32_t bits) noexcept
{
    const int32_t i = x + y * m_width;
    for (int32_t b = 0; b < 3; ++b) {
        if (bits & (1 << b) && m_holders[i][b] > 0 && --m_holders[i][b] == 0)
            m_cells[i] &= ~(1 << b);
    }
}
