#pragma once

#include <cstddef>

// A raw memory block: a link to the next block of its chain, then the payload.
// A chain is named by a pointer to its first block.
struct NSysBlockChain {
    NSysBlockChain* next;

    // The header keeps the payload aligned for any element type.
    static constexpr size_t kHeaderSize = alignof(std::max_align_t);

    void* Data() noexcept { return reinterpret_cast<char*>(this) + kHeaderSize; }

    // Allocates one block of count * elementSize payload bytes, links it at the
    // front of *chain and returns it.
    static NSysBlockChain* Create(NSysBlockChain** chain, size_t count, size_t elementSize);
    // Releases every block of the chain that starts at first.
    static void FreeAll(NSysBlockChain* first) noexcept;
};
