/*
 * Lays a grid of zeroed cells over an area's pixel bounds. Build works out the size, replaces the
 * storage when the cell count differs, and ends with Clear, which relies on the width and height
 * matching the storage.
 */
#include "World/CellGrid.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

#include "Base/ErrorStringTable.h"

namespace {

// Bounds beyond this many cells are not an area: their storage is refused.
constexpr int64_t kMaxCells = int64_t{1} << 24;

}  // namespace

void CellGrid::Build(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_originX = left / kCellSize;
    m_originY = top / kCellSize;
    // Both end cells count, hence the + 1: left 0 and right 639 give cells 0 to 19, a width of 20.
    const int64_t width = std::max<int64_t>(int64_t{right / kCellSize} - m_originX + 1, 0);
    const int64_t height = std::max<int64_t>(int64_t{bottom / kCellSize} - m_originY + 1, 0);
    const int64_t count = width * height;
    // Only the product matters, so a 20 by 10 grid can reuse the storage of a 10 by 20 one.
    if (count != int64_t{m_width} * m_height || !m_cells) {
        FreeCells();
        if (count > kMaxCells || (count > 0 && !(m_cells = new (std::nothrow) int32_t[size_t(count)]))) {
            ErrorStringTable::Get().FatalExit(kAllocationMessage);
            return;
        }
    }
    m_width = static_cast<int32_t>(width);
    m_height = static_cast<int32_t>(height);
    Clear();
}

void CellGrid::Clear()
{
    if (m_cells)
        std::fill_n(m_cells, size_t(m_width) * size_t(m_height), 0);
}

void CellGrid::SetMargin(int32_t margin)
{
    // Widened first because the lowest int32 has no positive int32 counterpart; its magnitude is
    // capped at 2147483647.
    m_margin = static_cast<int32_t>(std::min<int64_t>(std::abs(int64_t{margin}), std::numeric_limits<int32_t>::max()));
}

void CellGrid::FreeCells()
{
    delete[] m_cells;
    m_cells = nullptr;
    m_width = 0;
    m_height = 0;
}
