#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AI/Player_AI.h"
#include "AI/Suspect_AI.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/CharacterBuilder.h"
#include "Support/TestMachine.h"

// A seeded game on one machine with real players: Start gives the seats
// their kinds, seeds the park, starts the turn engine of the variant and
// seats a Player_AI at each taken seat (seat s at (64 + 96 s, 160)); the
// current area is the first player's. Fixtures derive from it beside
// ::testing::Test; a table of machines makes one for each row.
class PlayerGame {
public:
    void Start(std::vector<int32_t> kinds, int32_t variant = GameInstance::variantStandard);
    Player_AI* Player(int32_t seat) const { return players.at(static_cast<size_t>(seat)); }
    // The events this machine sent, as "type a b c d".
    std::vector<std::string> Sent() const;
    // The suspect of the current area, made where none is: the culprit or of
    // kind 1. In an area without one, the current player first moves to the
    // first area with a suspect.
    Suspect_AI* AreaSuspect(int32_t x = 400, int32_t y = 160);

    TypeCatalog catalog;
    TestMachine machine;
    CharacterBuilder build{machine, catalog};
    TestWorld& world = *machine.world;
    std::vector<Player_AI*> players{4, nullptr};
};
