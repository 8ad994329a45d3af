/*
 * Checks the table that maps a small index to an allocator: its fixed entries, the slot a
 * registration receives, and the answer to indices it does not hold. The table is static and
 * shared by the tests, so whatever a test registers must be gone when it ends, because others
 * expect slot 3 to be empty.
 */
#include <gtest/gtest.h>

#include "Sys/NSysMemPools.h"
#include "Sys/NSysNullAllocator.h"

namespace {

// Frees every slot this test filled, however the test ends.
struct ReleaseSlotsOf {
    NSysAllocator* allocator;
    ~ReleaseSlotsOf()
    {
        for (int32_t i = 0; i < NSysMemPools::kPoolCount; ++i) {
            if (NSysMemPools::GetAllocator(i) == allocator)
                NSysMemPools::Unregister(i);
        }
    }
};

}  // namespace

TEST(NSysMemPools, HoldsTheFixedPools)
{
    NSysAllocator* null = NSysMemPools::GetAllocator(0);
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(NSysMemPools::GetAllocator(1), null);
    EXPECT_EQ(null->Alloc(16), nullptr);
    NSysAllocator* heap = NSysMemPools::GetAllocator(2);
    ASSERT_NE(heap, nullptr);
    EXPECT_NE(heap, null);
    void* p = heap->Alloc(16);
    EXPECT_NE(p, nullptr);
    heap->Free(p);
    EXPECT_EQ(NSysMemPools::GetAllocator(3), nullptr);
}

TEST(NSysMemPools, RegistersInTheLowestFreeSlotUntilFull)
{
    NSysNullAllocator spare;
    NSysNullAllocator latecomer;
    // Declared after the allocators, so it is destroyed before them, even when an ASSERT returns
    // early. The table would otherwise keep a pointer to a dead stack object.
    ReleaseSlotsOf cleanup{&spare};

    EXPECT_EQ(NSysMemPools::Register(&spare), 3);
    EXPECT_EQ(NSysMemPools::Register(&spare), 4);
    EXPECT_EQ(NSysMemPools::Unregister(3), 3);
    EXPECT_EQ(NSysMemPools::GetAllocator(3), nullptr);
    // Slot 4 is still taken, so getting 3 again shows that the lowest gap is filled first.
    EXPECT_EQ(NSysMemPools::Register(&spare), 3);
    for (int32_t i = 5; i < NSysMemPools::kPoolCount; ++i)
        ASSERT_EQ(NSysMemPools::Register(&spare), i);

    // The table is full here, so latecomer gets no slot and needs no cleanup.
    EXPECT_EQ(NSysMemPools::Register(&latecomer), -1);
    for (int32_t i = 3; i < NSysMemPools::kPoolCount; ++i)
        EXPECT_EQ(NSysMemPools::GetAllocator(i), &spare) << i;
}

TEST(NSysMemPools, IgnoresIndicesOutsideTheTableAndNullAllocators)
{
    NSysAllocator* heap = NSysMemPools::GetAllocator(2);
    for (int32_t index : {-1, 256, 0xFFFF})
        EXPECT_EQ(NSysMemPools::Unregister(index), -1) << index;
    EXPECT_EQ(NSysMemPools::GetAllocator(-1), nullptr);
    EXPECT_EQ(NSysMemPools::GetAllocator(256), nullptr);
    EXPECT_EQ(NSysMemPools::Register(nullptr), -1);
    EXPECT_EQ(NSysMemPools::GetAllocator(2), heap);
    EXPECT_EQ(NSysMemPools::GetAllocator(3), nullptr);
}
