#pragma once

#include <algorithm>
#include <cstdint>

// Narrows a coordinate sum worked out in 64 bits back to the 32-bit range
// surfaces and windows use, saturating instead of wrapping.
inline int32_t NGfxClampInt32(int64_t value) noexcept
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
