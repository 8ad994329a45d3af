#pragma once

#include <array>
#include <cstdint>

#include "World/GamePoint.h"

// The tiles of one walk, goal first and the tile next to the start last, as
// the path finder stores them; movers read them back to front. Coordinates
// are walk-grid tiles relative to the grid origin. The list is ready once the
// finder has stored a path in it, even a path of the start alone.
class PathPointList {
public:
    static constexpr int32_t kMaxPoints = 256;
    // What X and Y of every point hold after a clear.
    static constexpr int32_t kClearedCoordinate = -16000;

    PathPointList() { Clear(); }

    // No points, not ready; z of the points is kept.
    void Clear() noexcept;
    // False when the list is full; the list is then unchanged.
    bool Append(int32_t x, int32_t y, int32_t z) noexcept;

    // -1 outside 0 to count - 1.
    int32_t X(int32_t i) const noexcept { return Contains(i) ? m_points[i].x : -1; }
    int32_t Y(int32_t i) const noexcept { return Contains(i) ? m_points[i].y : -1; }

    int32_t GetCount() const noexcept { return m_count; }
    bool IsReady() const noexcept { return m_ready != 0; }
    void SetReady() noexcept { m_ready = 1; }

private:
    // The bound against kMaxPoints also lets the optimiser see the index in range.
    bool Contains(int32_t i) const noexcept { return i >= 0 && i < m_count && i < kMaxPoints; }

    int32_t m_count = 0;
    int32_t m_ready = 0;
    std::array<GamePoint3, kMaxPoints> m_points{};
};
