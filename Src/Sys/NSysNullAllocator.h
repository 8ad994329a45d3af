#pragma once

#include "Sys/NSysAllocator.h"

// Gives nothing, so objects created with its pool index come out null.
class NSysNullAllocator final : public NSysAllocator {
public:
    constexpr NSysNullAllocator() noexcept = default;

    void* Alloc(size_t size) noexcept override;
    void Free(void* p) noexcept override;
};
