#include "Sys/NSysStringPools.h"

#include <cassert>
#include <mutex>
#include <new>

#include "Sys/NSysBlockPool.h"

namespace {

struct StringPool {
    int32_t capacity;
    std::mutex lock;
    NSysBlockPool pool;
};

constexpr int32_t kElementsPerBlock = 64;

// Constant-initialised and never destroyed: strings held by other statics are
// released during exit, after any destructor of ours would have run, and the
// blocks stay reachable from here, so leak checkers see no loss.
constinit StringPool g_pools[4] = {
    {64, {}, {80, kElementsPerBlock}},
    {128, {}, {144, kElementsPerBlock}},
    {256, {}, {272, kElementsPerBlock}},
    {512, {}, {528, kElementsPerBlock}},
};

// Header, characters and terminator fit each element size.
static_assert(sizeof(NSysStringData) + 64 + 1 <= 80 && sizeof(NSysStringData) + 128 + 1 <= 144 &&
              sizeof(NSysStringData) + 256 + 1 <= 272 && sizeof(NSysStringData) + 512 + 1 <= 528);

StringPool* PoolFor(int32_t capacity) noexcept
{
    for (StringPool& p : g_pools) {
        if (capacity <= p.capacity)
            return &p;
    }
    return nullptr;
}

}  // namespace

NSysStringData* NSysStringPools::Alloc(int32_t length)
{
    assert(length > 0);
    StringPool* p = PoolFor(length);
    int32_t capacity = length;
    void* memory;
    if (p) {
        capacity = p->capacity;
        std::lock_guard<std::mutex> guard(p->lock);
        memory = p->pool.Alloc();
    } else {
        memory = ::operator new(sizeof(NSysStringData) + static_cast<size_t>(length) + 1);
    }
    auto* data = new (memory) NSysStringData{{1}, length, capacity};
    data->Chars()[length] = 0;
    return data;
}

void NSysStringPools::Free(NSysStringData* data) noexcept
{
    assert(data != &g_nsysStringEmpty.data);
    for (StringPool& p : g_pools) {
        if (data->capacity == p.capacity) {
            std::lock_guard<std::mutex> guard(p.lock);
            p.pool.Free(data);
            return;
        }
    }
    ::operator delete(data);
}
