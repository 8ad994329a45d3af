#pragma once

#include <cstddef>

// Where pooled objects get their memory; registered in NSysMemPools under a
// pool index that each object carries.
class NSysAllocator {
public:
    constexpr NSysAllocator() noexcept = default;
    NSysAllocator(const NSysAllocator&) = delete;
    NSysAllocator& operator=(const NSysAllocator&) = delete;
    virtual ~NSysAllocator() = default;

    // Memory for size bytes, or null. Must not throw: object creation turns a
    // null into a null object.
    virtual void* Alloc(size_t size) noexcept = 0;
    virtual void Free(void* p) noexcept = 0;
};
