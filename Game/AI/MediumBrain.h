#pragma once

#include <cstdint>

#include "AI/EasyBrain.h"
#include "AI/SmartBrain.h"

class BrainPlayer;
class NSysFile;
class PlatByteReader;
class PlatByteWriter;
class TurnEngine;

// The middling computer player: each decision is, by a draw, the easy or the
// smart one. It owns both parts, made for its player.
class MediumBrain {
public:
    static constexpr uint32_t kPieceSize = EasyBrain::kPieceSize + SmartBrain::kPieceSize;

    bool IsSmart() const { return false; }
    bool IsMedium() const { return true; }
    bool IsEasy() const { return false; }
    bool WantsFunWheel();
    bool SpendsSnackOnChaos();
    bool SnackPolicy();
    int32_t ChaosTarget();
    void ThinkPoints();
    void ThinkTime();
    void OnWrongAccusation(uint8_t) {}
    void SetPlayer(BrainPlayer* player);
    void SetEngine(TurnEngine* engine);
    // Only a brain that is easy through and through pays chaos spins back.
    void RecordChaosAssigner(int32_t) {}

    EasyBrain& Easy() noexcept { return m_easy; }
    SmartBrain& Smart() noexcept { return m_smart; }

    // The easy part's piece, then the smart part's.
    bool Save(NSysFile& file);
    bool Load(NSysFile& file);
    void WritePiece(PlatByteWriter& out) const;
    // Applies both parts only when both are good.
    bool ReadAndApply(PlatByteReader& in);

private:
    // A ten draw below 5 chooses the easy part; false without a player.
    bool ChoosesEasy();
    void Think(bool timed);

    BrainPlayer* m_player = nullptr;
    EasyBrain m_easy;
    SmartBrain m_smart;
};
