#pragma once

#include "Sys/NSysAllocator.h"

// The global allocation operators; a failed allocation gives null.
class NSysHeapAllocator final : public NSysAllocator {
public:
    constexpr NSysHeapAllocator() noexcept = default;

    void* Alloc(size_t size) noexcept override;
    void Free(void* p) noexcept override;
};
