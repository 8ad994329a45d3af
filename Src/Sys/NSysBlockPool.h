#pragma once

#include <cstddef>
#include <cstdint>

#include "Sys/NSysBlockChain.h"

// Fixed-size elements carved from blocks; nothing goes back to the heap until
// FreeAll. Takes no lock: its owner guards it where threads share it.
class NSysBlockPool {
public:
    constexpr NSysBlockPool(int32_t elementSize, int32_t elementsPerBlock) noexcept
        : m_elementSize(RoundUp(elementSize)), m_elementsPerBlock(elementsPerBlock)
    {
    }
    NSysBlockPool(const NSysBlockPool&) = delete;
    NSysBlockPool& operator=(const NSysBlockPool&) = delete;

    void* Alloc();
    void Free(void* element) noexcept;
    void FreeAll() noexcept;

    int32_t ElementSize() const noexcept { return m_elementSize; }
    int32_t BlockCount() const noexcept;

private:
    struct FreeElement {
        FreeElement* next;
    };

    // Every element holds at least the free-list link and keeps its neighbours aligned.
    static constexpr int32_t RoundUp(int32_t size) noexcept
    {
        constexpr int32_t a = static_cast<int32_t>(sizeof(void*));
        return size < a ? a : (size + a - 1) / a * a;
    }

    void Refill();

    int32_t m_elementSize;
    int32_t m_elementsPerBlock;
    NSysBlockChain* m_blocks = nullptr;
    FreeElement* m_freeList = nullptr;
};
