/*
 * Passes records through to a block pool and keeps the count of those in use.
 */
#include "Sys/NSysNodePool.h"

#include <cassert>

NSysNodePool::NSysNodePool(int32_t recordSize, int32_t recordsPerBlock) noexcept : m_pool(recordSize, recordsPerBlock)
{
    assert(recordSize > 0 && recordsPerBlock > 0);
}

void* NSysNodePool::Alloc()
{
    void* record = m_pool.Alloc();
    // Counted only after the pool has delivered, so an exception leaves the count right.
    ++m_count;
    return record;
}

void NSysNodePool::Free(void* record) noexcept
{
    if (!record)
        return;
    assert(m_count > 0);
    m_pool.Free(record);
    --m_count;
}

void NSysNodePool::FreeAll() noexcept
{
    m_pool.FreeAll();
    m_count = 0;
}
