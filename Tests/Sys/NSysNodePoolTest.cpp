/*
 * Checks a pool of fixed-size records that takes memory in blocks of a hundred and counts records
 * in use apart from blocks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Sys/NSysNodePool.h"

TEST(NSysNodePool, RefillsAHundredRecordsAtATimeAndCountsThoseInUse)
{
    NSysNodePool pool(24);
    std::vector<char*> records;
    for (int i = 0; i < 100; ++i)
        records.push_back(static_cast<char*>(pool.Alloc()));
    EXPECT_EQ(pool.BlockCount(), 1);
    EXPECT_EQ(pool.GetCount(), 100);
    // Records lie side by side: the hundredth starts 99 * 24 = 2376 bytes after the first.
    EXPECT_EQ(records.back() - records.front(), 99 * 24);

    void* refill = pool.Alloc();
    EXPECT_EQ(pool.BlockCount(), 2);
    EXPECT_EQ(pool.GetCount(), 101);

    pool.Free(records[40]);
    pool.Free(refill);
    pool.Free(nullptr);
    // Two real frees take 101 to 99; the null one does not count.
    EXPECT_EQ(pool.GetCount(), 99);
    // The record freed last is handed out first, without a new block.
    EXPECT_EQ(pool.Alloc(), refill);
    EXPECT_EQ(pool.Alloc(), records[40]);
    EXPECT_EQ(pool.BlockCount(), 2);

    pool.FreeAll();
    EXPECT_EQ(pool.GetCount(), 0);
    EXPECT_EQ(pool.BlockCount(), 0);
    pool.Alloc();
    EXPECT_EQ(pool.BlockCount(), 1);
    EXPECT_EQ(pool.GetCount(), 1);
}
