/*
 * Stores no running total, only a start and a pause reading whose differences give the elapsed
 * time.
 */
#include "Sys/NSysStopwatch.h"

#include "Sys/NSysGetTime.h"

namespace {

uint32_t Now()
{
    return static_cast<uint32_t>(NSysGetTime());
}

}  // namespace

NSysStopwatch::NSysStopwatch() : m_start(Now()) {}

void NSysStopwatch::Restart()
{
    m_start = Now();
    m_paused = false;
}

void NSysStopwatch::Pause()
{
    m_pauseTime = Now();
    m_paused = true;
}

void NSysStopwatch::Resume()
{
    if (!m_paused)
        return;
    // Moving the start leaves the pause out: started at 100, paused at 150, resumed at 400, it
    // becomes 350.
    SetElapsed(m_pauseTime - m_start);
    m_paused = false;
}

uint32_t NSysStopwatch::Elapsed() const
{
    return (m_paused ? m_pauseTime : Now()) - m_start;
}

void NSysStopwatch::SetElapsed(uint32_t milliseconds)
{
    m_start = Now() - milliseconds;
    m_pauseTime = m_start;
}
