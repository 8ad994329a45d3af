#pragma once

#include <cstdint>
#include <optional>

#include "AI/Mobile_AI.h"

class NSysFile;
class RufkinObject;
class SharedRandom;

// A suspect as the game controller drives it; the suspect class implements
// it. The object is owned by the game controller.
class WorldSuspect {
public:
    virtual ~WorldSuspect() = default;

    virtual RufkinObject* Object() = 0;
    virtual bool WalkTo(int32_t x, int32_t y) = 0;
    virtual void ClearPendingWalk() = 0;
    virtual void SetMotionState(int32_t state, bool restart) = 0;
    // Starts for go-to point index as a remote order.
    virtual void StartGoToPoint(int32_t index) = 0;
    // Stops its idle talk: it may no longer act on its own.
    virtual void StopIdleTalk() = 0;
    // It may act on its own again (a dialog over it closed).
    virtual void ResumeIdleTalk() = 0;
    // The sample of one of its voice lines.
    virtual int32_t PickVoiceSample(int32_t line) = 0;

    // Made by the game controller: which suspect (0-5) it is, and its kind
    // from the seeding (0 the culprit, 1 and 2 the innocent kinds).
    virtual void SetSuspectId(int32_t id) = 0;
    virtual void SetKind(int32_t kind) = 0;
    // Both decks of cards 1-10 shuffled with the game's generator, as the
    // suspect is made.
    virtual void ShuffleDecks(SharedRandom& random) = 0;
    // Placed in its area: it starts walking among the area's go-to points.
    virtual void ChooseGoToPoint() = 0;

    // Its walk among the go-to points, as a saved game carries it when the
    // area stays built across the save. A suspect that walks nowhere on its
    // own has none.
    struct Errand {
        Mobile_AI::Walk walk;
        bool going = false;
        bool waiting = false;
        // Off while a dialog over it is open.
        bool mayAct = true;
        int32_t goToPoint = 0;

        bool operator==(const Errand&) const = default;
    };
    virtual std::optional<Errand> CurrentErrand() const { return std::nullopt; }
    virtual void ResumeErrand(const Errand& errand) { static_cast<void>(errand); }

    // The suspect's piece of a saved game and of the synch stream; reads as
    // the player's do (whole piece checked first, usable in no world).
    [[nodiscard]] virtual bool Save(NSysFile& file) const = 0;
    [[nodiscard]] virtual bool Load(NSysFile& file) = 0;
    [[nodiscard]] virtual bool WriteSynch(NSysFile& file) const = 0;
    [[nodiscard]] virtual bool ReadSynch(NSysFile& file) = 0;
    // Reads the synch piece and changes nothing: whether ReadSynch would take it.
    [[nodiscard]] virtual bool CheckSynch(NSysFile& file) const = 0;
};
