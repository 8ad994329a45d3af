#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AI/SharedRandom.h"
#include "AI/TurnContext.h"
#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Support/FakeTurnBudget.h"
#include "Support/FakeTurnDisplay.h"

// One machine of a game for the rules: its own setup record, options,
// generator and bottom bar, and seats filled by AddPlayer. The switches are
// plain members. ClearPick and the posts are recorded in order in calls:
// "ClearPick", "PostPlayerTime 59000", "PostWheelResult fun 7".
class FakeTurnContext : public TurnContext {
public:
    FakeTurnContext();

    // Puts a player of that kind at seat 0-3, in the setup record too; a
    // computer kind (0-2) gets a brain.
    FakeTurnBudget& AddPlayer(int32_t seat, int32_t kind = GameInstance::kindHuman);
    FakeTurnBudget& Player(int32_t seat) { return *m_players.at(static_cast<size_t>(seat)); }
    // A network game seen from this machine.
    void MakeNetworkGame(bool host, int32_t ownSeat);

    TurnBudget* PlayerAt(int32_t seat) override;
    bool DialogCurrent() const override { return dialogCurrent; }
    bool ChaseRunning() const override { return chaseRunning; }
    bool PickPending() const override { return pickPending; }
    void ClearPick() override;
    TurnDisplay& Display() override { return display; }
    bool IsHost() const override { return host; }
    int32_t OwnSeat() const override { return ownSeat; }
    void PostPlayerTime(int32_t ms) override;
    void PostWheelResult(SharedRandom::Wheel wheel, int32_t segment) override;
    const GameInstance& Setup() const override { return setup; }
    const CommandLineOptions& Options() const override { return options; }
    SharedRandom& Random() override { return random; }

    GameInstance setup;
    CommandLineOptions options;
    SharedRandom random{options};
    FakeTurnDisplay display;
    bool dialogCurrent = false;
    bool chaseRunning = false;
    bool pickPending = false;
    bool host = false;
    int32_t ownSeat = 0;
    std::vector<std::string> calls;

private:
    std::array<std::unique_ptr<FakeTurnBudget>, 4> m_players;
};
