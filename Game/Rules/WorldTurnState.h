#pragma once

#include <cstdint>
#include <optional>

#include "AI/TurnState.h"
#include "Base/GameCounts.h"
#include "Rules/KeptArea.h"
#include "Rules/SavedGameExtension.h"

// What the machine that decides for the current player sent about its
// turn: the wheels' and picks' outcomes that the other machines repeat. Each
// turn starts without them, so that no later turn reads one left from
// another seat's.
struct WorldTurnNews {
    // A passage spent the budget: spent here too once the walk arrives.
    bool forceBudgetSpent = false;
    int32_t funWheelResult = 0;
    int32_t chaosWheelResult = 0;
    // The manhole's destination.
    int32_t manholeArea = kNoArea;
    // The clue that the object pick found.
    int32_t pickClue = kNoClue;
};

// The rules' bookkeeping of the turn in play: where it goes next, what its
// wheels and picks decided, and what a loaded game resumes. Each game
// starts, and each load resumes, from these values.
struct WorldTurnState {
    WorldTurnNews sent;
    int32_t dogOwner = 3;
    int32_t nextArea = kNoArea;
    // The area the turn goes on in after a passage or a getaway.
    int32_t pendingArea = kNoArea;
    // The current player stands at the area's suspect; the question waits
    // for the hints in front of it.
    bool suspectReached = false;
    // The turn state a loaded game was saved in, until its area is loaded
    // ("not started": none).
    int32_t resumeState = TurnState::stateNotStarted;
    // The generator's state before a hand-over that built the next player's
    // area drew, kept until the next frame starts. A game saved meanwhile
    // carries it: its load builds the area again, with the same draws.
    std::optional<uint32_t> handOverSeed;
    // The last hand-over's player came up a manhole, an arrival that the
    // hand-over ran and cleared; kept until the next frame starts. A game
    // saved meanwhile marks that player as arriving, so that its load runs
    // the arrival again.
    bool handOverByManhole = false;
    // A loaded game's record beyond the fixed layout, until its area is built.
    std::optional<SavedGameExtension> loadedExtension;
    // The area's characters as the last hand-over that kept the area left
    // them, kept until the next frame starts; a game saved meanwhile carries it.
    std::optional<KeptArea> keptArea;
};
