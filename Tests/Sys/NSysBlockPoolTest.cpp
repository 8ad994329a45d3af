/*
 * Checks a fixed-size element pool that carves blocks in address order and hands freed elements
 * back last in, first out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Sys/NSysBlockPool.h"

TEST(NSysBlockPool, CarvesBlocksInAscendingOrderAndReusesTheLastFreed)
{
    NSysBlockPool pool(80, 64);
    std::vector<char*> elements;
    for (int i = 0; i < 64; ++i)
        elements.push_back(static_cast<char*>(pool.Alloc()));
    EXPECT_EQ(pool.BlockCount(), 1);
    for (int i = 1; i < 64; ++i)
        EXPECT_EQ(elements[i] - elements[i - 1], 80);

    // The 65th element does not fit the first block of 64, so a second one is allocated.
    char* extra = static_cast<char*>(pool.Alloc());
    EXPECT_EQ(pool.BlockCount(), 2);
    EXPECT_TRUE(extra < elements.front() || extra > elements.back());

    pool.Free(elements[10]);
    // Freeing null changes nothing: the next Alloc still returns element 10.
    pool.Free(nullptr);
    EXPECT_EQ(pool.Alloc(), elements[10]);
    pool.FreeAll();
    EXPECT_EQ(pool.BlockCount(), 0);
}

TEST(NSysBlockPool, SmallElementsStillHoldTheLink)
{
    NSysBlockPool pool(1, 4);
    // A one-byte request is raised to pointer size.
    EXPECT_EQ(pool.ElementSize(), static_cast<int32_t>(sizeof(void*)));
    void* a = pool.Alloc();
    void* b = pool.Alloc();
    pool.Free(a);
    pool.Free(b);
    EXPECT_EQ(pool.Alloc(), b);
    EXPECT_EQ(pool.Alloc(), a);
    pool.FreeAll();
}
