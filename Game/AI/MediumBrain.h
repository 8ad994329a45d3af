#pragma once

#include <cstdint>

#include "AI/Brain.h"

#include "AI/EasyBrain.h"
#include "AI/SmartBrain.h"

class BrainPlayer;
class NSysFile;
class PlatByteReader;
class PlatByteWriter;
class TurnState;

// The middling computer player: each decision is, by a draw, the easy or the
// smart one. It owns both parts, made for its player.
class MediumBrain : public Brain {
public:
    static constexpr uint32_t kPieceSize = EasyBrain::kPieceSize + SmartBrain::kPieceSize;

    bool IsSmart() const override { return false; }
    bool IsMedium() const override { return true; }
    bool IsEasy() const override { return false; }
    bool WantsFunWheel() override;
    bool SpendsSnackOnChaos() override;
    bool SnackPolicy() override;
    int32_t ChaosTarget() override;
    void ThinkPoints() override;
    void ThinkTime() override;
    void OnWrongAccusation(uint8_t) override {}
    void SetPlayer(Player_AI* player) override;
    void SetBrainPlayer(BrainPlayer* player);
    void SetEngine(TurnState* engine) override;
    // Only a brain that is easy through and through pays chaos spins back.
    void RecordChaosAssigner(int32_t) override {}

    EasyBrain& Easy() noexcept { return m_easy; }
    SmartBrain& Smart() noexcept { return m_smart; }

    // The easy part's piece, then the smart part's.
    [[nodiscard]] bool Save(NSysFile& file) override;
    [[nodiscard]] bool Load(NSysFile& file) override;
    void WritePiece(PlatByteWriter& out) const;
    // Applies both parts only when both are good.
    [[nodiscard]] bool ReadAndApply(PlatByteReader& in);

private:
    // A ten draw below 5 chooses the easy part; false without a player.
    bool ChoosesEasy();
    void Think(bool timed);

    BrainPlayer* m_player = nullptr;
    EasyBrain m_easy;
    SmartBrain m_smart;
};
