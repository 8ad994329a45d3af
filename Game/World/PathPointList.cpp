/*
 * Empties and fills the fixed array of path points; m_count tells how many entries, from index 0,
 * hold the walk.
 */
#include "World/PathPointList.h"

void PathPointList::Clear() noexcept
{
    m_count = 0;
    m_ready = 0;
    for (GamePoint3& point : m_points) {
        point.x = kClearedCoordinate;
        point.y = kClearedCoordinate;
    }
}

bool PathPointList::Append(int32_t x, int32_t y, int32_t z) noexcept
{
    if (m_count >= kMaxPoints)
        return false;
    m_points[m_count++] = {x, y, z};
    return true;
}
