#pragma once

#include <array>
#include <cstdint>

#include "AI/GameEvent.h"
#include "Base/GameCounts.h"

class WalkGrid;

// What a queued event is checked against: this machine's part in the session
// and the state of the game and the loaded area.
struct EventCheckFacts {
    bool host = false;
    // This machine's own seat, kNoPlayer when it holds none.
    int32_t ownSeat = kNoPlayer;
    // The turn's seat, 4 when there is no current player.
    int32_t currentSeat = kNoPlayer;
    std::array<int32_t, 4> seatKinds{4, 4, 4, 4};
    std::array<bool, 4> seatHasPlayer{};
    // The loaded area's walk grid, null when none.
    const WalkGrid* walkGrid = nullptr;
    int32_t goToPointCount = 0;
    bool manhole = false;
    bool areaSuspect = false;
};

// The verdict on one queued event before it runs.
struct EventVerdict {
    enum Kind : int32_t {
        run,
        // A repeat that changes nothing: consumed without a line.
        ignore,
        // The sender may not send this type now.
        badOrigin,
        // An argument outside its domain: argument names it ('a'-'e').
        badArgument,
    };

    Kind kind = run;
    char argument = 0;
    int32_t value = 0;
};

// Who may send each event type and what each argument may hold. Nothing that
// arrives from the network is trusted: a refused event is logged once and
// dropped.
class GameEventCheck {
public:
    static EventVerdict Check(const GameEvent& event, const EventOrigin& origin, const EventCheckFacts& facts);
    // Writes the one "NET ERROR: " line of a refused event.
    static void LogRefusal(const GameEvent& event, const EventOrigin& origin, const EventCheckFacts& facts,
                           const EventVerdict& verdict);

private:
    static bool OriginMaySend(const GameEvent& event, const EventOrigin& origin, const EventCheckFacts& facts);
    static EventVerdict CheckArguments(const GameEvent& event, const EventCheckFacts& facts);
};
