#pragma once

#include "Rules/TurnEngine.h"

// One human player explores the park: nothing costs anything and the turn
// never passes.
class ExploreTurnEngine : public TurnEngine {
public:
    using TurnEngine::TurnEngine;

    int32_t NextPlayer() override { return kNoPlayer; }
    void Start() override;
    void ChargeObjectPick(int32_t seedKind) override;
    // A computer explorer that ends its turn asks for "budget spent" (5).
    // Explore never leaves 5 by itself and nobody else takes a turn to spin
    // a chaos wheel, so the request ends the turn (6): the explorer plays on
    // with a fresh budget. Otherwise as Standard.
    int32_t SetState(int32_t state) override;
    void Step() override;
    void ChargeTrapComponent() override;
    void ChargeRedHerring() override;
    void ChargeSuspect() override {}
    bool PayPassage(bool) override { return true; }
    void HandOverIfEnded() override {}
    void ResetTurnModifiers() override {}
    void GrantExtraTurn() override {}
    void GrantFreeTrapComponent() override {}
    void GrantTameEvents() override {}
    void ImposePenalty() override {}
    int32_t FilterSeedKind(int32_t kind) override { return kind; }
    [[nodiscard]] bool Load(NSysFile& file) override;
    [[nodiscard]] bool Save(NSysFile& file) override;
    void AddSmallBonus() override {}
    void AddLargeBonus() override {}
    void TakeSmallPenalty() override {}
    void CheckBudget() override {}
    bool CanAffordTrap() override { return true; }
    void PayTrap() override {}
    int32_t CursorForPick(int32_t kind) override { return CursorWithoutPrice(kind); }
    void PaySuspect() override {}
    void PayManhole() override {}
};
