/*
 * Remembers an end time for each wave started, and forgets it at the first query after that time
 * or when all channels stop.
 */
#include "Support/TimedGameSound.h"

#include "Sys/NSysGetTime.h"

void TimedGameSound::PlayTransient(int32_t wave, bool, int32_t, int32_t)
{
    // Starting a wave again moves its end to 800 ms from now.
    m_ends[wave] = static_cast<uint32_t>(NSysGetTime()) + kVoiceMs;
}

bool TimedGameSound::IsTransientPlaying(int32_t wave)
{
    const auto found = m_ends.find(wave);
    if (found == m_ends.end())
        return false;
    // Unsigned difference: right across the clock's wrap.
    if (static_cast<int32_t>(static_cast<uint32_t>(NSysGetTime()) - found->second) < 0)
        return true;
    m_ends.erase(found);
    return false;
}

void TimedGameSound::StopAllChannels()
{
    FakeGameSound::StopAllChannels();
    m_ends.clear();
}
