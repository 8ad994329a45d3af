#pragma once

#include <cstdint>

// A grid of int32 cells of 32 by 32 world pixels over an area's bounds,
// rebuilt with every area. The storage is kept while the cell count stays.
class CellGrid {
public:
    static constexpr int32_t kCellSize = 32;
    // The error-string message shown when the cells cannot be allocated.
    static constexpr int32_t kAllocationMessage = 5;

    CellGrid() = default;
    CellGrid(const CellGrid&) = delete;
    CellGrid& operator=(const CellGrid&) = delete;
    ~CellGrid() { FreeCells(); }

    // Covers the cells from the one holding (left, top) to the one holding
    // (right, bottom); all 0. Storage that cannot be had ends the program
    // with message 5 (and leaves the grid empty should the exit return).
    void Build(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Sets every cell to 0.
    void Clear();
    // Stores |margin|.
    void SetMargin(int32_t margin);
    void FreeCells();

    int32_t GetWidth() const noexcept { return m_width; }
    int32_t GetHeight() const noexcept { return m_height; }
    int32_t GetOriginX() const noexcept { return m_originX; }
    int32_t GetOriginY() const noexcept { return m_originY; }
    int32_t GetMargin() const noexcept { return m_margin; }
    const int32_t* GetCells() const noexcept { return m_cells; }

private:
    int32_t* m_cells = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    int32_t m_margin = 0;
};
