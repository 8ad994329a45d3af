#pragma once

#include <cstdint>
#include <span>

#include "AI/GameEvent.h"

class GameEventQueue;
class NSysMemFile;

// The network session as the game controller uses it during a game.
class GameSession {
public:
    virtual ~GameSession() = default;

    // A client sends to the host, the host to every other machine; end_turn
    // takes the synch stream along.
    virtual void SendEvent(const GameEvent& event) = 0;
    // The host passes a client's carried-out event on to the other clients,
    // naming its first sender, with the synch bytes it came with.
    virtual void Relay(const GameEvent& event, const EventOrigin& origin, std::span<const uint8_t> synch) = 0;
    // Receives every waiting packet and appends its events to the queue.
    virtual void Poll() = 0;
    // This machine's seat, kNoPlayer when none.
    virtual int32_t OwnSlot() const = 0;
    virtual bool IsHost() const = 0;
    virtual void ClearSlotId(int32_t seat) = 0;
    virtual void ResetSlots() = 0;
    virtual void SetEventQueue(GameEventQueue* queue) = 0;
    virtual void SetSynchStream(NSysMemFile* stream) = 0;
};
