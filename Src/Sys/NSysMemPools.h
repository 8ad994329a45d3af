#pragma once

#include <cstdint>

class NSysAllocator;

// The process-wide table of allocators by pool index. Pools 0 and 1 hold the
// null allocator, pool 2 the heap allocator, 3-255 are free for registration.
// Takes no lock: pools are registered and objects made by one thread at a time.
class NSysMemPools {
public:
    static constexpr int32_t kPoolCount = 256;
    // The pool of engine objects and of plain `new`.
    static constexpr int32_t kHeapPool = 2;

    NSysMemPools() = delete;

    // The lowest free index, now holding allocator; -1 when none is free or
    // the allocator is null (nothing changes then).
    static int32_t Register(NSysAllocator* allocator) noexcept;
    // Frees the index and returns it; objects still carrying it are not looked
    // for. An index outside 0-255 is ignored and gives -1.
    static int32_t Unregister(int32_t index) noexcept;
    // The allocator of index; null for a free slot or an index outside 0-255.
    static NSysAllocator* GetAllocator(int32_t index) noexcept;
    // Returns an object's memory to the allocator of its pool index. An index
    // outside 0-255 is ignored; a slot whose allocator is gone asserts and, in
    // release builds, leaks the memory rather than hand it to a stranger.
    static void FreeObject(void* memory, int32_t index) noexcept;
};
