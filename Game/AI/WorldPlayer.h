#pragma once

#include <cstdint>

#include "AI/Brain.h"
#include "AI/PlayerHoldings.h"
#include "AI/PlayerPiece.h"
#include "AI/PlayerTurn.h"
#include "AI/PlayerWalk.h"
#include "AI/TurnBudget.h"

class Mobile_AI;
class RufkinObject;
class TurnState;

// A player character as the game controller drives it: its turn budget, its
// turn (PlayerTurn), its walks (PlayerWalk), what it carries
// (PlayerHoldings) and its saved piece (PlayerPiece), each what one kind of
// caller uses, and how the controller makes it. The player class implements
// it. The character object is owned by the game controller.
class WorldPlayer : public TurnBudget, public PlayerTurn, public PlayerWalk, public PlayerHoldings, public PlayerPiece {
public:
    virtual RufkinObject* Object() = 0;
    // The character object as a mover.
    virtual Mobile_AI* Mobile() = 0;
    // The character (0-3) that the player plays.
    virtual int32_t Slot() const = 0;
    // Height above the ground, in pixels.
    virtual int32_t HeightOffset() const = 0;
    // The sample of voice line n.
    virtual int32_t VoiceSample(int32_t n) = 0;

    // Made by the game controller: the character (seat) it plays (the
    // previous one is returned), and its brain by the seat's kind (0-2 a
    // computer's, any other none).
    virtual int32_t SetSlot(int32_t slot) = 0;
    virtual void CreateBrain(int32_t kind, const BrainMaker& maker) = 0;
    // A computer player's brain decides with the game's turn engine.
    virtual void SetBrainEngine(TurnState* engine) = 0;
};
