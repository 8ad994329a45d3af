#pragma once

#include <cstdint>

#include "AI/NoTurnDisplay.h"
#include "AI/TurnContext.h"
#include "Base/GameCounts.h"

// The game as a turn engine sees it while a saved game is checked before it
// is used: the file's setup record, no players, and a bottom bar that shows
// nothing, so that reading the engine's piece changes nothing of the running
// game.
class PieceCheckContext : public TurnContext {
public:
    PieceCheckContext(const GameInstance& setup, const CommandLineOptions& options, SharedRandom& random) noexcept
        : m_setup(setup), m_options(options), m_random(random)
    {
    }

    TurnBudget* PlayerAt(int32_t) override { return nullptr; }
    bool DialogCurrent() const override { return false; }
    bool ChaseRunning() const override { return false; }
    bool PickPending() const override { return false; }
    void ClearPick() override {}
    TurnDisplay& Display() override { return m_display; }
    bool IsHost() const override { return false; }
    int32_t OwnSeat() const override { return kNoPlayer; }
    void PostPlayerTime(int32_t) override {}
    void PostWheelResult(SharedRandom::Wheel, int32_t) override {}
    const GameInstance& Setup() const override { return m_setup; }
    const CommandLineOptions& Options() const override { return m_options; }
    SharedRandom& Random() override { return m_random; }

private:
    const GameInstance& m_setup;
    const CommandLineOptions& m_options;
    SharedRandom& m_random;
    NoTurnDisplay m_display;
};
