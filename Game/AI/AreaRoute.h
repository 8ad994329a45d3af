#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Base/GameCounts.h"

// The next park areas that a computer player must cross on its way to a goal
// area, in order; at most five.
class AreaRoute {
public:
    static constexpr int32_t kMaxAreas = 5;

    // False when five areas are stored; the route is then unchanged.
    bool Add(int32_t area) noexcept;
    // kNoArea outside 0 to count - 1.
    // (The bound against kMaxAreas also lets the optimiser see the index in range.)
    int32_t At(int32_t i) const noexcept
    {
        return i >= 0 && i < m_count && i < kMaxAreas ? m_areas[static_cast<size_t>(i)] : kNoArea;
    }
    int32_t GetCount() const noexcept { return m_count; }
    // Takes the first area off the route (kNoArea when empty); the others
    // move up.
    int32_t TakeFirst() noexcept;
    void Clear() noexcept;

    bool operator==(const AreaRoute&) const = default;

private:
    int32_t m_count = 0;
    std::array<int32_t, kMaxAreas> m_areas{kNoArea, kNoArea, kNoArea, kNoArea, kNoArea};
};
