/*
 * Hands out fixed-size elements from a free list whose links sit inside the free elements
 * themselves. Alloc adds one more block when the list is empty, Free pushes an element back on
 * top, and FreeAll drops all blocks, which invalidates any element still in use.
 */
#include "Sys/NSysBlockPool.h"

#include "Sys/NSysAsan.h"

void NSysBlockPool::Refill()
{
    NSysBlockChain* block = NSysBlockChain::Create(&m_blocks, m_elementsPerBlock, m_elementSize);
    char* first = static_cast<char*>(block->Data());
    // Pushed from the last to the first, so the list hands them out in ascending order.
    for (int32_t i = m_elementsPerBlock - 1; i >= 0; --i) {
        auto* element = reinterpret_cast<FreeElement*>(first + static_cast<size_t>(i) * m_elementSize);
        element->next = m_freeList;
        m_freeList = element;
        NSYS_POISON(element, m_elementSize);
    }
}

void* NSysBlockPool::Alloc()
{
    if (!m_freeList)
        Refill();
    FreeElement* element = m_freeList;
    // The link lies in poisoned memory, so the poison is lifted before next is read.
    NSYS_UNPOISON(element, m_elementSize);
    m_freeList = element->next;
    return element;
}

void NSysBlockPool::Free(void* p) noexcept
{
    if (!p)
        return;
    auto* element = static_cast<FreeElement*>(p);
    element->next = m_freeList;
    m_freeList = element;
    // Comes last because writing the link above touches the element.
    NSYS_POISON(element, m_elementSize);
}

void NSysBlockPool::FreeAll() noexcept
{
    // Lifts the marks while the chain can still be walked.
    for (NSysBlockChain* b = m_blocks; b; b = b->next)
        NSYS_UNPOISON(b->Data(), static_cast<size_t>(m_elementsPerBlock) * m_elementSize);
    NSysBlockChain::FreeAll(m_blocks);
    m_blocks = nullptr;
    m_freeList = nullptr;
}

int32_t NSysBlockPool::BlockCount() const noexcept
{
    int32_t n = 0;
    for (const NSysBlockChain* b = m_blocks; b; b = b->next)
        ++n;
    return n;
}
