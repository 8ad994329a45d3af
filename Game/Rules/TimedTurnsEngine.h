#pragma once

#include "Rules/TurnEngine.h"

// Turns in seat order with a budget of milliseconds and a running clock.
class TimedTurnsEngine : public TurnEngine {
public:
    static constexpr uint32_t kPieceSize = kBasePieceSize + 12;
    // The time penalty of the chaos wheel.
    static constexpr int32_t kPenaltyMs = 10000;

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
    void ImposePenalty() override { m_timePenalty = kPenaltyMs; }
    int32_t FilterSeedKind(int32_t kind) override { return TameSeedKind(m_tameEvents, kind); }
    [[nodiscard]] bool Load(NSysFile& file) override;
    [[nodiscard]] bool Save(NSysFile& file) override;
    void AddSmallBonus() override { TakeTime(-20000); }
    void AddLargeBonus() override { TakeTime(-30000); }
    void TakeSmallPenalty() override { TakeTime(20000); }
    // A human's turn ends by the clock; only a computer player's is checked.
    void CheckBudget() override;
    int32_t ManholeTime() const override { return m_timePenalty + 20000; }
    int32_t AreaSignTime() const override { return FreeAreaChange() ? 0 : m_timePenalty + 30000; }
    int32_t SuspectTime() const override { return m_timePenalty + 10000; }
    int32_t TrapComponentTime() const override { return m_freeTrapComponent ? 0 : m_timePenalty + 10000; }
    int32_t ActionTime() const override { return m_timePenalty + 10000; }
    int32_t TrapTime() const override { return m_timePenalty + 30000; }
    int32_t RedHerringTime() const override { return m_timePenalty + 10000; }
    bool CanAffordTrap() override;
    void PayTrap() override { TakeTime(TrapTime()); }
    void Tick(int32_t ms) override;
    int32_t CursorForPick(int32_t kind) override;
    void PaySuspect() override;
    void PayManhole() override { TakeTime(ManholeTime()); }

    void StopClock() noexcept;
    void StartClock() noexcept { m_clockRunning = true; }
    bool ClockRunning() const noexcept { return m_clockRunning; }

protected:
    // Takes ms from the current player's time left, kept within 32 bits.
    void TakeTime(int64_t ms);
    // Whether the clock may end the current turn on this machine: a network
    // client waits for the owner of another seat to announce it.
    bool MayEndTurn();

private:
    bool m_extraTurn = false;
    bool m_clockRunning = true;
    bool m_skipNextTick = false;
    int32_t m_timePenalty = 0;
    bool m_freeTrapComponent = false;
    bool m_tameEvents = false;
    // The whole second last shown on the clock; -1 before the first tick.
    int32_t m_lastShownSecond = -1;
};
