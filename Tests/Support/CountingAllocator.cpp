/*
 * Passes requests to the global heap and counts those that succeed, while holding a pool slot from
 * construction to destruction.
 */
#include "Support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <new>

#include "Sys/NSysMemPools.h"

CountingAllocator::CountingAllocator() : m_pool(NSysMemPools::Register(this))
{
    EXPECT_GE(m_pool, 0) << "no free pool slot for the counting allocator";
}

CountingAllocator::~CountingAllocator()
{
    // A test may have handed the slot back already, and even refilled it.
    if (NSysMemPools::GetAllocator(m_pool) == this)
        NSysMemPools::Unregister(m_pool);
}

void* CountingAllocator::Alloc(size_t size) noexcept
{
    void* p = ::operator new(size, std::nothrow);
    if (p)
        ++m_allocations;
    return p;
}

void CountingAllocator::Free(void* p) noexcept
{
    // Null is not counted, so Frees() can be compared with Allocations(), which leaves out failed
    // requests.
    if (!p)
        return;
    ++m_frees;
    ::operator delete(p);
}
