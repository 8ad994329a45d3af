#pragma once

#include <cstdint>

#include "Sys/NSysStringData.h"

// Where string buffers come from: four block pools for up to 64, 128, 256 and
// 512 characters, the heap above that. Each pool has its own lock, because a
// buffer may be freed on another thread than the one that made it.
namespace NSysStringPools {

// A new buffer for length characters (length > 0): references 1, the length
// set and the terminator stored at index length.
NSysStringData* Alloc(int32_t length);
// Returns a buffer to the pool that matches its capacity, any other to the heap.
void Free(NSysStringData* data) noexcept;

}  // namespace NSysStringPools
