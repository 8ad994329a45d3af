#pragma once

#include <cstdint>

// What the session tells the lobby screen apart from events: the host left,
// a player dropped out of a slot, the session was lost; the lobby queues
// back-to-menu notices for itself.
struct LobbyNotice {
    enum Type : int32_t { typeHostLeft = 0, typePlayerDropped = 1, typeSessionLost = 2, typeBackToMenu = 3 };
    static constexpr int32_t kNoSlot = 4;

    int32_t type = typeHostLeft;
    int32_t slot = kNoSlot;

    bool operator==(const LobbyNotice&) const = default;
};
