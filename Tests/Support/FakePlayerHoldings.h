#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "AI/PlayerHoldings.h"
#include "Support/FakeTurnBudget.h"

// What a player carries, in plain members. Its snacks are the budget's (what
// the turn engines read). The calls go to the log it is given, so that a
// player made of several role fakes keeps one log in order: "AddSnacks -1",
// "SetSnacks 4", "AddClue 7", "AddClueHotspot 3 4" (spot, area),
// "AddSnackHotspot 3 4", "AddTrapComponent 5", "DropTrapComponent 2 1"
// (slot, remote), "DropAllTrapComponents 0" (remote). Snacks are refused past
// maxSnacks, components once three are held; the first component is the rare
// piece when its id is a multiple of 3.
class FakePlayerHoldings final : public PlayerHoldings {
public:
    FakePlayerHoldings(FakeTurnBudget& budget, std::vector<std::string>& calls) noexcept
        : m_budget(budget), m_calls(calls)
    {
    }
    FakePlayerHoldings(const FakePlayerHoldings&) = delete;
    FakePlayerHoldings& operator=(const FakePlayerHoldings&) = delete;

    bool AddSnacks(int32_t delta) override;
    void SetSnacks(int32_t count) override;
    void AddClue(int32_t clue) override;
    std::vector<int32_t> FoundClues() const override { return {found.begin(), found.end()}; }
    void AddClueHotspot(int32_t spot, int32_t area) override;
    void AddSnackHotspot(int32_t spot, int32_t area) override;
    bool AddTrapComponent(int32_t id, int32_t index) override;
    bool HasCompleteTrap() const override { return completeTrap; }
    bool HasRarePiece() const override;
    int32_t ComponentInSlot(int32_t slot) const override;
    bool HasComponent(int32_t id) const override;
    void DropTrapComponent(int32_t slot, bool remote) override;
    void DropAllTrapComponents(bool remote) override;

    // Clue ids found (kept in clue-table order).
    std::set<int32_t> found;
    int32_t maxSnacks = 10;
    std::vector<int32_t> components;
    bool completeTrap = false;

private:
    void Record(const std::string& call) { m_calls.push_back(call); }

    FakeTurnBudget& m_budget;
    std::vector<std::string>& m_calls;
};
