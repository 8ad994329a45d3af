#include "AI/AreaRoute.h"

bool AreaRoute::Add(int32_t area) noexcept
{
    if (m_count >= kMaxAreas)
        return false;
    m_areas[m_count++] = area;
    return true;
}
