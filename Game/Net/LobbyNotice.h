#pragma once

#include <cstdint>

#include "Base/GameCounts.h"

// What the session tells the lobby screen apart from events: the host left,
// a player dropped out of a slot, the session was lost; the lobby queues
// back-to-menu notices for itself.
struct LobbyNotice {
    enum Type : int32_t { typeHostLeft = 0, typePlayerDropped = 1, typeSessionLost = 2, typeBackToMenu = 3 };

    int32_t type = typeHostLeft;
    int32_t slot = kNoPlayer;

    bool operator==(const LobbyNotice&) const = default;
};
