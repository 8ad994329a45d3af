#pragma once

#include <cstdint>

#include "Sys/NSysAllocator.h"

// A heap allocator that counts what passes through it, registered in the first
// free pool slot for its lifetime, so tests see where their objects' memory
// went and leave the process-wide pool table as they found it.
class CountingAllocator final : public NSysAllocator {
public:
    CountingAllocator();
    ~CountingAllocator() override;

    void* Alloc(size_t size) noexcept override;
    void Free(void* p) noexcept override;

    int32_t Pool() const noexcept { return m_pool; }
    int32_t Allocations() const noexcept { return m_allocations; }
    int32_t Frees() const noexcept { return m_frees; }

private:
    int32_t m_pool;
    int32_t m_allocations = 0;
    int32_t m_frees = 0;
};
