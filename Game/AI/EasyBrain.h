#pragma once

#include <array>
#include <cstdint>

#include "AI/Brain.h"

#include "AI/BrainThink.h"

class BrainPlayer;
class NSysFile;
class PlatByteReader;
class PlatByteWriter;
class TurnState;

// The playful computer player: it opens what lies near, asks suspects by
// chance, picks red herrings, accuses on a hunch and pays chaos spins back.
class EasyBrain : public Brain {
public:
    static constexpr uint32_t kPieceSize = 69;
    static constexpr int32_t kRedHerrings = 27;
    // A chaos spin is paid back at most that many times (a draw below it).
    static constexpr int32_t kMostRevenge = 3;

    // The brain's counters, as saved.
    struct Counters {
        // Per suspect: how often this brain accused it.
        std::array<int32_t, 6> questions{};
        // Per seat: chaos spins still owed to that player.
        std::array<int32_t, 4> revenge{};
        // Per red herring id: picked.
        std::array<uint8_t, kRedHerrings> taken{};
        uint8_t noSuspect = 0;
        uint8_t redHerringsLeft = 1;

        bool operator==(const Counters&) const = default;
    };

    bool IsSmart() const override { return false; }
    bool IsMedium() const override { return false; }
    bool IsEasy() const override { return true; }
    bool WantsFunWheel() override;
    bool SpendsSnackOnChaos() override;
    bool SnackPolicy() override;
    int32_t ChaosTarget() override;
    void ThinkPoints() override;
    void ThinkTime() override;
    void OnWrongAccusation(uint8_t) override {}
    void SetPlayer(Player_AI* player) override;
    // The player as the brain sees it (tests give a stand-in).
    void SetBrainPlayer(BrainPlayer* player) { m_player = player; }
    void SetEngine(TurnState* engine) override { m_engine = engine; }
    // The player at seat gave this one a chaos spin: it is owed up to three back.
    void RecordChaosAssigner(int32_t seat) override;

    // The suspect to set the trap on, kNoSuspect (6) when none qualifies
    // (the no-suspect flag then holds).
    int32_t ChooseSuspectToAccuse();
    bool ShouldAccuse(int32_t suspect);

    // The red herrings of the red herring goal.
    bool IsRedHerringTaken(int32_t id) const;
    void MarkRedHerringTaken(int32_t id);
    void SetRedHerringsLeft(bool left) { m_counters.redHerringsLeft = left ? 1 : 0; }

    const Counters& GetCounters() const noexcept { return m_counters; }
    void SetCounters(const Counters& counters) { m_counters = counters; }

    // The saved piece: questions, revenge, red herrings taken, the two flags.
    [[nodiscard]] bool Save(NSysFile& file) override;
    [[nodiscard]] bool Load(NSysFile& file) override;
    void WritePiece(PlatByteWriter& out) const;
    // Takes the piece into a value only when the whole of it is good.
    [[nodiscard]] static bool ReadPiece(PlatByteReader& in, Counters& counters);

private:
    void Think(bool timed);
    // The steps of a think; true when the think ends.
    bool HotspotStep(BrainThink& think);
    bool TrapStep(BrainThink& think);
    bool TrapWithoutSnacksStep(BrainThink& think);
    bool TrapWithoutSnacksTimedStep(BrainThink& think);
    bool NoSuspectStep(BrainThink& think);
    bool RedHerringStep(BrainThink& think);
    bool NearestObjectStep(BrainThink& think);
    bool TrapPieceStep(BrainThink& think);
    bool SuspectStep(BrainThink& think);
    // Goal 1 (draw at least 10) or the manhole.
    bool AreaStep(BrainThink& think, BrainThink::Sound sound, const char* areaLine);
    bool LastStep(BrainThink& think);

    BrainPlayer* m_player = nullptr;
    TurnState* m_engine = nullptr;
    Counters m_counters;
};
