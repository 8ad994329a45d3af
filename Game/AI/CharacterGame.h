#pragma once

#include <cstdint>
#include <vector>

#include "AI/CharacterWorld.h"
#include "AI/TurnContext.h"
#include "World/GamePoint.h"
#include "World/GameWorld.h"

struct GameEvent;
class GameSound;
class IsoObject;
class RufkinObject;
class TurnState;
class WorldPlayer;
class WorldSuspect;
struct QueuedAction;

// The game controller as every character sees it: what level objects ask
// (GameWorld), what the turn engines ask (TurnContext), what the movers ask
// (CharacterWorld), and what the suspects ask beyond that. The controller
// implements it; a character finds it through its world container and, in
// none, does nothing that needs it.
class CharacterGame : public GameWorld, public TurnContext, public CharacterWorld {
public:
    // The name of an area 0-8; null for any other.
    static const char* AreaName(int32_t area) noexcept;
    // The facing (1-8) in which a looks towards b.
    static int32_t DirectionBetween(const IsoObject& a, const IsoObject& b) noexcept;

    // The turn engine, null before a game starts.
    virtual TurnState* Engine() const = 0;
    virtual WorldPlayer* CurrentPlayer() const = 0;
    // Sends a game event to the other machines; runLocally carries it out
    // here as well.
    virtual void PostEvent(const GameEvent& event, bool runLocally) = 0;
    virtual const std::vector<QueuedAction>& ActionQueue() const = 0;
    // The sound of the queued action playing (QueuedAction::kNoSound: none).
    virtual int32_t PlayingSound() const = 0;
    virtual GameSound& Sound() = 0;
    // The area's points where suspects go.
    virtual const std::vector<GamePoint3>& GoToPoints() const = 0;
    // Dynamic seeds for a seat's player after a suspect's answer (broadcast
    // in a network game); the area, or 14.
    virtual int32_t SeedClue(int32_t area, int32_t seat, int32_t distance, bool duplicated) = 0;
    virtual int32_t SeedSnack(int32_t area, int32_t seat, int32_t distance) = 0;
    // The component's area, 10 + the seat of the player who holds it, or 14.
    virtual int32_t WhereIsComponent(int32_t id) const = 0;
    // A suspect enters itself as the controller's suspect of its id.
    virtual void SetSuspect(int32_t id, WorldSuspect* suspect) = 0;

protected:
    ~CharacterGame() = default;
};
