/*
 * Adds up the time between Run and Stop: Run at 100 and Stop at 250 hold 150, and after Run at 400
 * the position at 450 is 200.
 */
#include "Plat/PlatMovieClock.h"

void PlatMovieClock::Run(uint64_t now) noexcept
{
    if (m_running)
        return;
    m_running = true;
    m_started = now;
}

void PlatMovieClock::Stop(uint64_t now) noexcept
{
    if (!m_running)
        return;
    m_position = Position(now);
    m_running = false;
}

void PlatMovieClock::Restart(uint64_t now) noexcept
{
    m_position = 0;
    m_started = now;
}

uint64_t PlatMovieClock::Position(uint64_t now) const noexcept
{
    if (!m_running || now < m_started)
        return m_position;
    return m_position + (now - m_started);
}
