#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "AI/GameEvent.h"

// An event waiting in the queue with its origin and, for end_turn, the synch
// bytes that came with it.
struct QueuedEvent {
    GameEvent event;
    EventOrigin origin;
    std::vector<uint8_t> synch;
};

// The game's events waiting to be carried out, oldest first. The network
// session appends what it receives; the game appends follow-ups of its own.
// Appending while the head is carried out is allowed: the head is taken out
// before it runs.
class GameEventQueue {
public:
    void Append(const GameEvent& event, const EventOrigin& origin, std::vector<uint8_t> synch = {});
    bool IsEmpty() const noexcept { return m_events.empty(); }
    int32_t GetCount() const noexcept { return static_cast<int32_t>(m_events.size()); }
    const QueuedEvent& Head() const { return m_events.front(); }
    QueuedEvent TakeHead();
    void Clear() noexcept;

private:
    std::deque<QueuedEvent> m_events;
};
