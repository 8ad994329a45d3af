#pragma once

#include <cstdint>

#include "Support/FakeGameUi.h"

class World;

// The in-game interface of a headless game, which has no dialogs yet: every
// question is answered at once the way a player who clicks "OK" would answer
// it. A right accusation's movies end in the winner dialog, which ends the
// game; winner is the seat that accused rightly (4 before). A wrong one costs
// its snacks and the trap, and its movie returns to the game at once with the
// accusation goal ended and the trap paid for. A wheel dialog draws its
// segment and applies the outcome at once (in a network game none yet), and
// spins for the one look that ends a computer player's wheel goal; the
// lost-turn dialog ends the turn at once.
class HeadlessUi : public FakeGameUi {
public:
    HeadlessUi() { answerAtOnce = true; }

    void PlaySuccessMovies(int32_t suspect) override;
    void PlayBungledMovie(int32_t suspect) override;
    void ShowWheel(SharedRandom::Wheel wheel) override;
    bool IsWheelSpinning() const override;
    void ShowLostTurn() override;

    World* world = nullptr;
    int32_t winner = 4;

private:
    mutable bool m_wheelShown = false;
};
