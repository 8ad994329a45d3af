/*
 * Fits the turn engine interface to play with action points. Seat order, state changes, stepping
 * and hand-over are forwarded to the base class's "AsStandard" functions, while pricing is
 * overridden here. The Grant calls set flags that the other overrides read, and ResetTurnModifiers
 * clears them.
 */
#pragma once

#include "Rules/TurnEngine.h"

// Turns in seat order with a budget of action points.
class StandardTurnEngine : public TurnEngine {
public:
    // The 3 is one byte for each flag below; it has to change together with Load and Save.
    static constexpr uint32_t kPieceSize = kBasePieceSize + 3;
    // Points at the start of every turn.
    static constexpr int32_t kTurnPoints = 3;

    using TurnEngine::TurnEngine;

    int32_t NextPlayer() override { return NextPlayerAsStandard(m_extraTurn); }
    void Start() override;
    void ChargeObjectPick(int32_t seedKind) override;
    int32_t SetState(int32_t state) override { return SetStateAsStandard(state); }
    void Step() override { StepAsStandard(); }
    void ChargeTrapComponent() override;
    void ChargeRedHerring() override;
    void ChargeSuspect() override;
    bool PayPassage(bool manhole) override;
    void HandOverIfEnded() override { HandOverAsStandard(); }
    void ResetTurnModifiers() override;
    void GrantExtraTurn() override { m_extraTurn = true; }
    void GrantFreeTrapComponent() override { m_freeTrapComponent = true; }
    void GrantTameEvents() override { m_tameEvents = true; }
    int32_t FilterSeedKind(int32_t kind) override { return TameSeedKind(m_tameEvents, kind); }
    [[nodiscard]] bool Load(NSysFile& file) override;
    [[nodiscard]] bool Save(NSysFile& file) override;
    // The sign is that of a cost, so bonuses are negative charges and penalties positive ones.
    // Neither calls CheckBudget here.
    void AddSmallBonus() override { Charge(-2); }
    void AddLargeBonus() override { Charge(-3); }
    void TakeSmallPenalty() override { Charge(2); }
    void CheckBudget() override;
    int32_t TrapComponentCost() const override;
    bool CanAffordTrap() override;
    void PayTrap() override;
    int32_t CursorForPick(int32_t kind) override;
    void PaySuspect() override;
    void PayManhole() override;

private:
    // Lowers the current player's points by cost, shown.
    void Charge(int32_t cost);

    // Handed to NextPlayerAsStandard when the next seat is chosen.
    bool m_extraTurn = false;
    bool m_freeTrapComponent = false;
    // Passed to TameSeedKind with each kind that FilterSeedKind is given.
    bool m_tameEvents = false;
};
