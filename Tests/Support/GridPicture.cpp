/*
 * Turns a text picture into blocked tiles of a walk grid and looks letters up as tile coordinates,
 * with X and Y sharing one search.
 */
#include "Support/GridPicture.h"

#include <gtest/gtest.h>

#include <utility>

#include "World/WalkGrid.h"

GridPicture::GridPicture(std::vector<std::string> rows) : m_rows(std::move(rows)) {}

void GridPicture::BuildInto(WalkGrid& grid) const
{
    const int32_t width = m_rows.empty() ? 0 : static_cast<int32_t>(m_rows[0].size());
    const int32_t height = static_cast<int32_t>(m_rows.size());
    grid.Build(nullptr, 0, 0, (width - 1) * WalkGrid::kTileSize, (height - 1) * WalkGrid::kTileSize);
    for (int32_t y = 0; y < height; ++y) {
        // The first row sets the width: longer rows are cut there, and what a shorter row lacks
        // stays unblocked.
        for (int32_t x = 0; x < width && x < static_cast<int32_t>(m_rows[y].size()); ++x) {
            if (m_rows[y][x] == '#')
                grid.AddBits(x, y, WalkGrid::kBlockAlways);
        }
    }
}

size_t GridPicture::Find(char letter) const
{
    for (size_t y = 0; y < m_rows.size(); ++y) {
        const size_t x = m_rows[y].find(letter);
        if (x != std::string::npos)
            return y << 16 | x;
    }
    // The failure does not stop the test, so the caller goes on with tile (0, 0).
    ADD_FAILURE() << "no '" << letter << "' in the picture";
    return 0;
}

int32_t GridPicture::X(char letter) const
{
    // Find packs row and column into one value: row 2, column 5 is 0x20005.
    return static_cast<int32_t>(Find(letter) & 0xFFFF);
}

int32_t GridPicture::Y(char letter) const
{
    return static_cast<int32_t>(Find(letter) >> 16);
}
