#pragma once

#include <cstdint>

#include "AI/Brain.h"

class BrainPlayer;
class BrainThink;
class NSysFile;
class PlatByteReader;
class PlatByteWriter;
class TurnState;

// The careful computer player: it gathers the clues of one suspect, builds
// the trap where its pieces lie and sets it once its snacks suffice.
class SmartBrain : public Brain {
public:
    static constexpr uint32_t kPieceSize = 1;

    bool IsSmart() const override { return true; }
    bool IsMedium() const override { return false; }
    bool IsEasy() const override { return false; }
    bool WantsFunWheel() override;
    bool SpendsSnackOnChaos() override;
    bool SnackPolicy() override;
    int32_t ChaosTarget() override;
    void ThinkPoints() override;
    void ThinkTime() override;
    void OnWrongAccusation(uint8_t value) override { m_accused = value; }
    void SetPlayer(Player_AI* player) override;
    // The player as the brain sees it (tests give a stand-in).
    void SetBrainPlayer(BrainPlayer* player) { m_player = player; }
    void SetEngine(TurnState* engine) override { m_engine = engine; }
    void RecordChaosAssigner(int32_t) override {}

    // The saved piece: one byte.
    [[nodiscard]] bool Save(NSysFile& file) override;
    [[nodiscard]] bool Load(NSysFile& file) override;
    void WritePiece(PlatByteWriter& out) const;
    // Takes the piece into a value only when the whole of it is good.
    [[nodiscard]] static bool ReadPiece(PlatByteReader& in, uint8_t& accused);
    void ApplyPiece(uint8_t accused) { m_accused = accused; }
    uint8_t Accused() const noexcept { return m_accused; }

private:
    void Think(bool timed);
    // Steps 2-11 of a think; true when the think ends.
    bool HotspotSteps(BrainThink& think);
    bool TrapPieceSteps(BrainThink& think);
    bool ThreeCluesStep(BrainThink& think);
    bool KnownCulpritStep(BrainThink& think);
    // The trap steps of a complete trap; the logs differ by caller.
    bool TrapSteps(BrainThink& think, int32_t suspect, bool known);
    bool SuspectStep(BrainThink& think);
    bool LastSteps(BrainThink& think);

    BrainPlayer* m_player = nullptr;
    TurnState* m_engine = nullptr;
    // Written by a wrong accusation and saved; no decision reads it.
    uint8_t m_accused = 0;
};
