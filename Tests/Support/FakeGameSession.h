#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Rules/GameEventQueue.h"
#include "Rules/GameSession.h"

class NSysMemFile;

// A network session in memory. Sessions joined by Connect form a star: a
// client's events go to the host, the host's to every client, and a relay to
// every client but the first sender; each arrives in the receiver's inbox with
// its origin and reaches its event queue at the next Poll. end_turn takes the
// synch stream along and empties it. Records, in order: "SendEvent 24",
// "Relay 24 from 1", "ClearSlotId 2", "ResetSlots".
class FakeGameSession : public GameSession {
public:
    static void Connect(FakeGameSession& host, FakeGameSession& client);

    void SendEvent(const GameEvent& event) override;
    void Relay(const GameEvent& event, const EventOrigin& origin, std::span<const uint8_t> synch) override;
    void Poll() override;
    int32_t OwnSlot() const override { return ownSlot; }
    bool IsHost() const override { return host; }
    void ClearSlotId(int32_t seat) override { calls.push_back("ClearSlotId " + std::to_string(seat)); }
    void ResetSlots() override { calls.push_back("ResetSlots"); }
    void SetEventQueue(GameEventQueue* eventQueue) override { queue = eventQueue; }
    void SetSynchStream(NSysMemFile* stream) override { synchStream = stream; }

    // An event arrives as if from the network.
    void Receive(const GameEvent& event, const EventOrigin& origin, std::vector<uint8_t> synch = {});

    bool host = false;
    int32_t ownSlot = 0;
    GameEventQueue* queue = nullptr;
    NSysMemFile* synchStream = nullptr;
    int32_t polls = 0;
    std::vector<GameEvent> sent;
    std::vector<GameEvent> relayed;
    std::vector<std::string> calls;

private:
    std::vector<FakeGameSession*> m_peers;
    std::vector<QueuedEvent> m_inbox;
};
