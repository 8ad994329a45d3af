#pragma once

#include <array>
#include <cstdint>

#include "Base/GameCounts.h"

// The end of turn's network bookkeeping: the owner's packet, this machine's
// ready, and the host's count of the readies for the current wait. Each game
// starts, and each load resumes, with none of it.
struct WorldSynchState {
    bool endTurnPacketIn = false;
    // The tick at which this machine began to wait for the owner's packet.
    uint32_t endTurnWaitStart = 0;
    bool localReadyToEnd = false;
    bool synchDone = false;
    // The machines whose ready for the current wait is in.
    int8_t readyCount = 0;
    // The readies that arrived from each seat, and last the host's own, and
    // the waits that all_ready ended: each machine reports once per wait, in
    // order, so its k-th ready answers the k-th wait whenever it arrives; no
    // count runs more than one wait ahead of the waits ended.
    std::array<int32_t, kSeats + 1> readiesIn{};
    int32_t waitsEnded = 0;
};
