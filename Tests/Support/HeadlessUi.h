#pragma once

#include <cstdint>
#include <optional>

#include "Support/FakeGameUi.h"

class World;

// The in-game interface of a headless game, which has no dialogs yet: every
// question is answered at once the way a player who clicks "OK" would answer
// it. A right accusation's movies end in the winner dialog, which ends the
// game; winner is the seat that accused rightly (4 before). A wrong one costs
// its snacks and the trap, and its movie returns to the game at once with the
// accusation goal ended and the trap paid for. A wheel dialog is watched to its end: the world draws its segment when
// it is shown, it stays current while its wheel turns for spinFrames frames, then it hides and its outcome takes
// effect. The notice of an assigned chaos spin spins the chaos wheel (its one button, no snack spent); the lost-turn
// dialog ends the turn at once. A person who picks the suspect leaves its
// question at once, by its "Leave" button: the turn clock that the pick
// stopped runs again.
class HeadlessUi : public FakeGameUi {
public:
    HeadlessUi() { answerAtOnce = true; }

    void PlaySuccessMovies(int32_t suspect) override;
    void PlayBungledMovie(int32_t suspect) override;
    void ShowWheel(SharedRandom::Wheel wheel) override;
    bool IsWheelSpinning() const override;
    void StartWheelSpin(SharedRandom::Wheel wheel) override;
    void ShowWheelQuestion(int32_t mode) override;
    void ShowLostTurn() override;
    void ShowAskSuspect(int32_t seat, int32_t suspect) override;

    // The dialogs' part of a frame, after the world's update: a wheel that
    // has turned its frames ends its spin.
    void DrawFrame();

    World* world = nullptr;
    int32_t winner = 4;
    // A spin dialog times out after 18 s (fun) or 12 s (chaos); headless it
    // lasts this many frames, so that whole games stay short.
    int32_t spinFrames = 8;

private:
    struct Spin {
        SharedRandom::Wheel wheel;
        int32_t outcome;
        int32_t framesLeft;
    };
    std::optional<Spin> m_spin;
};
