/*
 * Pairs nothrow global new with global delete, for storage without constructors.
 */
#include "Sys/NSysHeapAllocator.h"

#include <new>

void* NSysHeapAllocator::Alloc(size_t size) noexcept
{
    return ::operator new(size, std::nothrow);
}

void NSysHeapAllocator::Free(void* p) noexcept
{
    ::operator delete(p);
}
