#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "AI/FidgetTimer.h"
#include "AI/Mobile_AI.h"
#include "AI/WorldSuspect.h"
#include "Base/GameCounts.h"
#include "Sys/NSysArray.h"

class NSysFile;
class SharedRandom;
class CharacterGame;

// One of the six suspects: it wanders between its area's go-to points,
// waits while the current player comes close and faces it, fidgets and
// mutters, and answers questions from two decks of the cards 1-10, each
// answer placing a clue or a snack for the asking player at the distance it
// names. Its kind decides how far it points: the culprit far, the innocent
// kinds near.
class Suspect_AI : public Mobile_AI, public WorldSuspect {
public:
    NSYS_DECLARE_CREATABLE_CLASS(Suspect_AI, Mobile_AI);

    static constexpr int32_t kCards = 10;
    static constexpr int32_t kNoVoice = 406;
    enum Kind : int32_t { culprit = 0, innocentKind1 = 1, innocentKind2 = 2, noKind = 3 };
    // Centres closer than 175 pixels hold the walk.
    static constexpr int64_t kTooCloseSquared = 175 * 175;

    Suspect_AI() = default;

    // The World sets both when it creates the suspect, and shuffles the decks
    // with the game's generator.
    void SetSuspectId(int32_t id) noexcept override { m_id = id; }
    void SetKind(int32_t kind) noexcept override { m_kind = kind; }
    void ShuffleDecks(SharedRandom& random) override;

    // Slot overrides of the characters.
    bool IsSuspect() const override { return true; }
    // Takes its place, enters itself as the World's suspect of its id and as
    // a pickable.
    void OnAddedToWorld() override;
    void Update() override;
    bool PlayAnimation(int32_t state, int32_t facing) override;
    int32_t ClearPath() override;
    void DoneMoving() override;

    // The answers: the area where the seeding put the clue or snack, or 14.
    int32_t AnswerForClue();
    int32_t AnswerForSnack();
    // Host (or outside network games) only: walks to a random go-to point.
    void ChooseGoToPoint() override;
    // An index outside the area's go-to points does nothing.
    void StartGoToPoint(int32_t index, bool walk);
    bool ActivePlayerTooCloseForMoving();
    int32_t PickVoiceSample(int32_t kind) override;
    // Where component id lies: its area, 10 + the holder's seat, or 14.
    int32_t WhereIsComponent(int32_t id) const;

    // The suspect as the game controller drives it.
    RufkinObject* Object() override { return this; }
    bool WalkTo(int32_t x, int32_t y) override;
    void ClearPendingWalk() override { m_waiting = 0; }
    void SetMotionState(int32_t state, bool restart) override { Base_AI::SetMotionState(state, restart); }
    void StartGoToPoint(int32_t index) override { StartGoToPoint(index, true); }
    void StopIdleTalk() override { m_mayAct = 0; }
    std::optional<Errand> CurrentErrand() const override;
    void ResumeErrand(const Errand& errand) override;
    void ResumeIdleTalk() override { m_mayAct = 1; }

    // The saved-game piece (kind and both decks) and the synch stream's
    // (the decks). Readers check the whole piece first; a bad one changes
    // nothing and answers false.
    [[nodiscard]] bool Save(NSysFile& file) const override;
    [[nodiscard]] bool Load(NSysFile& file) override;
    [[nodiscard]] bool WriteSynch(NSysFile& file) const override;
    [[nodiscard]] bool ReadSynch(NSysFile& file) override;
    [[nodiscard]] bool CheckSynch(NSysFile& file) const override;

    // Read access.
    int32_t GetSuspectId() const noexcept { return m_id; }
    int32_t GetKind() const noexcept { return m_kind; }
    const NSysArray<int32_t>& GetDeckA() const noexcept { return m_deckA; }
    const NSysArray<int32_t>& GetDeckB() const noexcept { return m_deckB; }
    bool IsGoing() const noexcept { return m_going != 0; }
    bool IsWaiting() const noexcept { return m_waiting != 0; }
    bool MayAct() const noexcept { return m_mayAct != 0; }
    int32_t GetVoice() const noexcept { return m_voice; }
    int32_t GetGoToPoint() const noexcept { return m_goToPoint; }
    int32_t GetIdleBase() const noexcept { return m_fidget.GetBase(); }

private:
    CharacterGame* Controller() const;
    static void Shuffle(NSysArray<int32_t>& deck, SharedRandom& random);
    // The first card, refilling and shuffling an empty deck first.
    int32_t Draw(NSysArray<int32_t>& deck);
    // Records the answer for a computer player and seeds it.
    int32_t Answer(int32_t distance, bool duplicated, bool clue);
    void IdleFidget(CharacterGame& world);
    // The piece, with the kind first for the saved game.
    [[nodiscard]] bool WritePiece(NSysFile& file, bool withKind) const;
    // Reads and checks a piece into kind and decks without applying it.
    [[nodiscard]] bool ParsePiece(NSysFile& file, bool withKind, int32_t& kind,
                                  std::array<std::vector<int32_t>, 2>& decks) const;
    [[nodiscard]] bool ReadPiece(NSysFile& file, bool withKind);

    int32_t m_kind = noKind;
    int32_t m_id = kNoSuspect;
    NSysArray<int32_t> m_deckA;
    NSysArray<int32_t> m_deckB;
    FidgetTimer m_fidget{0, 3000, 2000};
    uint8_t m_mayAct = 1;
    int32_t m_voice = kNoVoice;
    uint8_t m_going = 0;
    uint8_t m_waiting = 0;
    int32_t m_goToPoint = 0;
};
