/*
 * Keeps a route packed at the front of a fixed array, with unused slots reset to kNoArea, because
 * the defaulted comparison in the class compares those slots too.
 */
#include "AI/AreaRoute.h"

bool AreaRoute::Add(int32_t area) noexcept
{
    if (m_count >= kMaxAreas)
        return false;
    m_areas[m_count++] = area;
    return true;
}

int32_t AreaRoute::TakeFirst() noexcept
{
    if (m_count <= 0)
        return kNoArea;
    const int32_t first = m_areas[0];
    for (int32_t i = 1; i < m_count && i < kMaxAreas; ++i)
        m_areas[static_cast<size_t>(i - 1)] = m_areas[static_cast<size_t>(i)];
    m_areas[static_cast<size_t>(--m_count)] = kNoArea;
    return first;
}

void AreaRoute::Clear() noexcept
{
    m_count = 0;
    m_areas.fill(kNoArea);
}
