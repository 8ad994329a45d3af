#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AI/Brain.h"
#include "Base/GameCounts.h"

// A brain of kind 0 (smart), 1 (medium) or 2 (easy) in plain members. Its
// piece is one int32, state; a negative one is refused. Records, in order:
// "WantsFunWheel", "ChaosTarget", "ThinkPoints", "ThinkTime",
// "OnWrongAccusation 0", "RecordChaosAssigner 2".
class FakeBrain : public Brain {
public:
    explicit FakeBrain(int32_t brainKind = 2) : kind(brainKind) {}

    bool IsSmart() const override { return kind == 0; }
    bool IsMedium() const override { return kind == 1; }
    bool IsEasy() const override { return kind == 2; }
    bool WantsFunWheel() override;
    bool SpendsSnackOnChaos() override { return spendsSnack; }
    bool SnackPolicy() override { return snackPolicy; }
    int32_t ChaosTarget() override;
    void ThinkPoints() override { calls.push_back("ThinkPoints"); }
    void ThinkTime() override { calls.push_back("ThinkTime"); }
    void OnWrongAccusation(uint8_t value) override;
    void SetPlayer(Player_AI* brainPlayer) override { player = brainPlayer; }
    void SetEngine(TurnState* brainEngine) override { engine = brainEngine; }
    bool Save(NSysFile& file) override;
    bool Load(NSysFile& file) override;
    void RecordChaosAssigner(int32_t seat) override;

    int32_t kind;
    bool wantsFunWheel = false;
    bool spendsSnack = false;
    bool snackPolicy = false;
    int32_t chaosTarget = kNoPlayer;
    int32_t state = 7;
    Player_AI* player = nullptr;
    TurnState* engine = nullptr;
    std::vector<std::string> calls;
};
