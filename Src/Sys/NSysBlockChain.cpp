/*
 * Allocates raw blocks linked newest first into a chain, and frees a chain from a given block on.
 */
#include "Sys/NSysBlockChain.h"

#include <new>

NSysBlockChain* NSysBlockChain::Create(NSysBlockChain** chain, size_t count, size_t elementSize)
{
    auto* block = static_cast<NSysBlockChain*>(::operator new(kHeaderSize + count * elementSize));
    block->next = *chain;
    *chain = block;
    return block;
}

void NSysBlockChain::FreeAll(NSysBlockChain* first) noexcept
{
    while (first) {
        // The link is read before its block is freed.
        NSysBlockChain* next = first->next;
        ::operator delete(first);
        first = next;
    }
}
