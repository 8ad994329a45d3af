#include "Sys/NSysMemPools.h"

#include <cassert>

#include "Sys/NSysHeapAllocator.h"
#include "Sys/NSysNullAllocator.h"

namespace {

// The built-in allocators are never destroyed: statics of other files may
// still free objects through them while the program ends.
template <class T>
union NoDestroy {
    constexpr NoDestroy() noexcept : value() {}
    ~NoDestroy() {}
    T value;
};

constinit NoDestroy<NSysNullAllocator> s_nullAllocator;
constinit NoDestroy<NSysHeapAllocator> s_heapAllocator;

// Constant-initialised with the fixed pools, so static constructors of any
// file can create objects before main; a null entry is a free slot.
constinit NSysAllocator* s_allocators[NSysMemPools::kPoolCount] = {
    &s_nullAllocator.value,
    &s_nullAllocator.value,
    &s_heapAllocator.value,
};

bool InRange(int32_t index) noexcept
{
    return index >= 0 && index < NSysMemPools::kPoolCount;
}

}  // namespace

int32_t NSysMemPools::Register(NSysAllocator* allocator) noexcept
{
    if (!allocator)
        return -1;
    for (int32_t i = 0; i < kPoolCount; ++i) {
        if (!s_allocators[i]) {
            s_allocators[i] = allocator;
            return i;
        }
    }
    return -1;
}

int32_t NSysMemPools::Unregister(int32_t index) noexcept
{
    if (!InRange(index))
        return -1;
    s_allocators[index] = nullptr;
    return index;
}

NSysAllocator* NSysMemPools::GetAllocator(int32_t index) noexcept
{
    return InRange(index) ? s_allocators[index] : nullptr;
}

void NSysMemPools::FreeObject(void* memory, int32_t index) noexcept
{
    if (!InRange(index))
        return;
    NSysAllocator* allocator = s_allocators[index];
    assert(allocator && "object freed after its pool was unregistered");
    if (allocator)
        allocator->Free(memory);
}
