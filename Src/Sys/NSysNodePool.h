#pragma once

#include <cstdint>

#include "Sys/NSysBlockPool.h"

// Records of one fixed size for queues that change every frame, carved a
// block at a time and counted while in use. Takes no lock: its owner guards it
// where threads share it.
class NSysNodePool {
public:
    static constexpr int32_t kRecordsPerBlock = 100;

    explicit NSysNodePool(int32_t recordSize, int32_t recordsPerBlock = kRecordsPerBlock) noexcept;
    NSysNodePool(const NSysNodePool&) = delete;
    NSysNodePool& operator=(const NSysNodePool&) = delete;
    ~NSysNodePool() { FreeAll(); }

    void* Alloc();
    void Free(void* record) noexcept;
    // Releases every block; records still in use become invalid.
    void FreeAll() noexcept;

    int32_t GetCount() const noexcept { return m_count; }
    int32_t BlockCount() const noexcept { return m_pool.BlockCount(); }

private:
    NSysBlockPool m_pool;
    int32_t m_count = 0;
};
