#pragma once

#include <cstdint>

#include "Support/FakeGameUi.h"

class World;

// The in-game interface of a headless game, which has no dialogs yet: every
// question is answered at once the way a player who clicks "OK" would answer
// it, and a right accusation's movies end in the winner dialog, which ends
// the game. winner is the seat that accused rightly (4 before).
class HeadlessUi : public FakeGameUi {
public:
    HeadlessUi() { answerAtOnce = true; }

    void PlaySuccessMovies(int32_t suspect) override;

    World* world = nullptr;
    int32_t winner = 4;
};
