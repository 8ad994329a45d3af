/*
 * Schedules idle fidgets on a wrapping millisecond clock and turns the due time into a span from
 * now and back for saved games.
 */
#include "AI/FidgetTimer.h"

#include "Sys/NSysRand.h"
#include "World/IsoFrames.h"
#include "World/IsoObject.h"

bool FidgetTimer::IsDue(uint32_t now) const noexcept
{
    // The engine clock's low bits wrap: compare the difference.
    return static_cast<int32_t>(now - static_cast<uint32_t>(m_next)) >= 0;
}

void FidgetTimer::Start(uint32_t now)
{
    m_started = 1;
    m_base = 1;
    Schedule(now);
}

void FidgetTimer::Rest(uint32_t now)
{
    m_base = 1;
    Schedule(now);
}

void FidgetTimer::Schedule(uint32_t now)
{
    // With a delay of 4000, a spread of 3000 and a draw of 7500 the fidget is due in 5500 ms; the
    // spread must not be 0.
    m_next = static_cast<int32_t>(now + static_cast<uint32_t>(m_delayMs + NSysRand() % m_spreadMs));
}

FidgetTimer::Saved FidgetTimer::Save(uint32_t now) const noexcept
{
    const bool scheduled = m_next != -1;
    return {m_started, m_base, scheduled, scheduled ? static_cast<int32_t>(static_cast<uint32_t>(m_next) - now) : 0};
}

void FidgetTimer::Resume(const Saved& saved, uint32_t now) noexcept
{
    m_started = saved.started;
    m_base = saved.base;
    // A fidget saved 1500 ms ahead is again 1500 ms ahead.
    m_next = saved.scheduled ? static_cast<int32_t>(now + static_cast<uint32_t>(saved.dueInMs)) : -1;
}

bool FidgetTimer::ShowsLastFrame(const IsoObject& object)
{
    const IsoFrames* animation = object.GetAnimation();
    return !animation || object.GetFrame() + 1 >= animation->GetFrameCount();
}
