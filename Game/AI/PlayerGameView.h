#pragma once

#include <cstdint>
#include <vector>

#include "AI/CharacterGame.h"
#include "AI/WorldDog.h"

class GameApp;
class SeedingView;
class WorldChase;
class WorldVillain;

// The game controller as the players (and their brains and goals) see it,
// beyond what every character sees. The controller implements it.
class PlayerGameView : public CharacterGame {
public:
    // Pick kinds of the pending pick that the players act on.
    static constexpr int32_t kPickSuspect = 1;

    virtual SeedingView& Seeding() = 0;
    virtual GameApp& App() = 0;
    // The chase's sequence, null outside a chase game.
    virtual WorldChase* Chase() const = 0;
    virtual WorldVillain* Villain() const = 0;
    // The dog hero as the rules drive it, made on first use.
    WorldDog* Dog() override = 0;
    // The suspect of an id 0-5, null for another or none yet.
    virtual WorldSuspect* Suspect(int32_t id) const = 0;
    // The seat whose player the dog follows.
    virtual int32_t DogOwner() const = 0;
    // The turn clock of the timed variants; nothing in the others.
    virtual void StartTurnClock() = 0;
    virtual void StopTurnClock() = 0;

    // What a computer player looks at and picks in the current area.
    virtual const std::vector<RufkinObject*>& InteractiveObjects() const = 0;
    // Makes the object the pending pick; false, the pick cleared, when it is
    // not a pickable that can be picked now.
    virtual bool AIPickCheck(RufkinObject* object) = 0;
    // False when no walk was set up.
    virtual bool AIPickObject(RufkinObject* object, int32_t index) = 0;
    virtual bool IsSpotSeeded(int32_t index) const = 0;
    virtual RufkinObject* FirstOpenableObject(int32_t& index) const = 0;
    virtual RufkinObject* NeededComponentInArea(int32_t seat) = 0;
    virtual RufkinObject* RarePieceInArea() const = 0;
    virtual bool AreaHoldsNeededComponent(int32_t seat, int32_t area) const = 0;
    virtual bool AreaHoldsRarePiece(int32_t area) const = 0;
    // The sign whose destination is the area, null when none.
    virtual RufkinObject* AreaSignFor(int32_t area) const = 0;
    virtual void ReturnComponentToArea(int32_t area, int32_t index) = 0;
    // Where the current player stands to talk to the suspect.
    virtual GamePoint3 SuspectStandPoint(const RufkinObject& suspect) const = 0;
    // On the program's playfield centred on the current player, as every
    // machine of the game would show it.
    virtual bool IsOnPlayerScreen(const RufkinObject& object) const = 0;

    // The current player's voice line, and the dog's when the current player
    // owns it, appended to the action queue.
    virtual void QueuePlayerVoice(int32_t line, uint8_t skip) = 0;
    virtual void QueueDogVoice(int32_t line) = 0;
    // One step of the action queue.
    virtual void RunActionQueue() = 0;
    // The dog, when the current player owns it, walks to the manhole with it.
    virtual void SendDogToManhole() = 0;

    // The running game's flags that the players set.
    virtual void SetDialogOpen(bool open) = 0;
    virtual void SetChaseRunning(bool running) = 0;
    virtual bool CameraFollowsPlayer() const = 0;
    virtual void SetCameraFollowsPlayer(bool follows) = 0;
    // The camera's point while it follows nobody.
    virtual void SetCameraFixedPoint(int32_t x, int32_t y) = 0;
    // A getaway: the area the turn goes on in.
    virtual void SetPendingAndNextArea(int32_t area) = 0;
    // A dialog is up on the machine that acts for the current player.
    virtual bool IsMPWindowOpen() const = 0;
    virtual void SetMPWindowOpen(bool open) = 0;
    virtual void SetMoveLock(bool lock) = 0;
    virtual bool IsMoveLocked() const = 0;

protected:
    ~PlayerGameView() = default;
};
