#pragma once

#include <cstdint>

#include "Base/GameCounts.h"

// One action that every machine of a game repeats: a type code and up to five
// arguments, -1 where the type uses none. Posters keep theirs on the stack;
// the queue keeps copies.
struct GameEvent {
    enum Type : int32_t {
        typeReady = 6,
        typePlayerDropped = 7,
        typeAllReady = 15,
        typeGameStopped = 16,
        typeHostLeft = 17,
        typeSessionLost = 18,
        typePlayerLeft = 19,
        typePlayerGotoPoint = 24,
        typeSusGotoPoint = 25,
        typeSusStartGotoPoint = 26,
        typeObjectPick = 27,
        typePlayerTime = 28,
        typeAssignChaosSpin = 29,
        typeFunWheelResult = 30,
        typeChaosWheelResult = 31,
        typeSetSnacks = 32,
        typeManholePick = 33,
        typeTrapPick = 34,
        typeRedHerringPick = 35,
        typeSuspectPick = 36,
        typeDynamicAreaSeed = 37,
        typeMpWindowOpen = 38,
        typeEndTurn = 39,
        typeDropTrapComponent = 40,
        typeAreaSignPick = 41,
        typeAskCurrentSuspect = 42,
        typePhantomResult = 43,
    };
    // Types below this are session events; the others are the game's.
    static constexpr int32_t kFirstGameType = 11;
    static constexpr int32_t kUnused = -1;

    // The name of a type as the logs spell it; null for a type without one.
    static const char* Name(int32_t type) noexcept;
    // Whether the host passes the type on to its other clients when a
    // client's event of it was carried out.
    static bool IsRelayed(int32_t type) noexcept;

    int32_t type = 0;
    int32_t a = kUnused;
    int32_t b = kUnused;
    int32_t c = kUnused;
    int32_t d = kUnused;
    int32_t e = kUnused;
};

// Where a queued event came from: this machine, or a peer by its seat (0-3,
// kNoPlayer when it holds none) and whether that peer hosts the session. A
// relayed event names its first sender.
struct EventOrigin {
    static EventOrigin Local() noexcept { return {}; }
    static EventOrigin Remote(int32_t seat, bool host) noexcept { return {false, seat, host}; }

    bool local = true;
    int32_t seat = kNoPlayer;
    bool fromHost = false;
};
