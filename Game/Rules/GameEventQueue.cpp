#include "Rules/GameEventQueue.h"

#include <utility>

void GameEventQueue::Append(const GameEvent& event, const EventOrigin& origin, std::vector<uint8_t> synch)
{
    m_events.push_back({event, origin, std::move(synch)});
}

QueuedEvent GameEventQueue::TakeHead()
{
    QueuedEvent head = std::move(m_events.front());
    m_events.pop_front();
    // An empty queue gives its blocks back, as the game frees its node
    // blocks between frames.
    if (m_events.empty())
        m_events.shrink_to_fit();
    return head;
}

void GameEventQueue::Clear() noexcept
{
    m_events.clear();
    m_events.shrink_to_fit();
}
