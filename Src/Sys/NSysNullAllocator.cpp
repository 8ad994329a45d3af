/*
 * Refuses every request, so Free has nothing to give back.
 */
#include "Sys/NSysNullAllocator.h"

void* NSysNullAllocator::Alloc(size_t) noexcept
{
    return nullptr;
}

void NSysNullAllocator::Free(void*) noexcept {}
