/*
 * Checks how a cell grid turns a world rectangle into cells of 32 units, when it keeps its
 * storage, and how it fails when the storage cannot be had.
 */
#include <gtest/gtest.h>

#include "Base/ErrorStringTable.h"
#include "Support/FatalExitCapture.h"
#include "World/CellGrid.h"

namespace {

TEST(CellGrid, BuildCoversTheEdgeCellsAndKeepsStorageOfTheSameCount)
{
    CellGrid grid;
    grid.Build(40, -40, 130, 100);
    EXPECT_EQ(grid.GetOriginX(), 1);
    // Division truncates toward zero: -40 / 32 is -1, where rounding down would give -2.
    EXPECT_EQ(grid.GetOriginY(), -1);
    EXPECT_EQ(grid.GetWidth(), 4 - 1 + 1);
    EXPECT_EQ(grid.GetHeight(), 3 + 1 + 1);
    const int32_t* cells = grid.GetCells();
    ASSERT_NE(cells, nullptr);
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(cells[i], 0);

    // 5 x 4 again, differently shaped: the same storage.
    grid.Build(0, 0, 159, 127);
    EXPECT_EQ(grid.GetWidth(), 5);
    EXPECT_EQ(grid.GetCells(), cells);

    grid.SetMargin(-7);
    EXPECT_EQ(grid.GetMargin(), 7);
    // The margin is stored as a magnitude. INT32_MIN has no positive counterpart in 32 bits, so it
    // becomes INT32_MAX.
    grid.SetMargin(INT32_MIN);
    EXPECT_EQ(grid.GetMargin(), INT32_MAX);

    grid.FreeCells();
    EXPECT_EQ(grid.GetCells(), nullptr);
    // Clearing must cope with cells that are already freed.
    grid.Clear();
}

TEST(CellGrid, StorageThatCannotBeHadEndsWithMessageFive)
{
    FatalExitCapture fatal;
    CellGrid grid;
    // About 2^25 cells a side make some 2^50 in all, more than a 32-bit count can hold.
    grid.Build(0, 0, 1 << 30, 1 << 30);
    ASSERT_EQ(fatal.Messages().size(), 1u);
    EXPECT_EQ(fatal.Messages()[0], static_cast<const char*>(ErrorStringTable::Get().Format(5)));
    EXPECT_EQ(grid.GetCells(), nullptr);
    EXPECT_EQ(grid.GetWidth(), 0);
}

}  // namespace
