#pragma once

#include <cstdint>

#include "Base/GameCounts.h"
#include "World/GamePoint.h"

class DogLink;
class GameSettings;
class GameUi;
class Mobile_AI;
class NSysStopwatch;
class RufkinObject;
class WorldDog;
class WorldVillain;

// What the moving characters ask of the game controller beyond what every
// game object asks (GameWorld: the walk grid and the chase flag). The
// controller implements both; a character finds it through its world
// container and, in none, does nothing that needs it.
class CharacterWorld {
public:
    // Pick kinds of the pending pick that walking cares about.
    static constexpr int32_t kPickManhole = 6;

    // What the villain and the dog keep for the whole game rather than for
    // one object. Each game controller holds its own, as here when it is
    // made and when it is reset for a load, so that games run one after
    // another (or side by side) in one process never share it.
    struct GameMemory {
        // The area of the last phantom, which may not show twice running there.
        int32_t lastPhantomArea = kNoArea;
        int32_t villainCircuitLeg = 0;
        // The chase circuit's leg that every running player shares.
        int32_t playersCircuitLeg = 0;
        // Tiles on either axis that the dog lets its owner get ahead.
        uint32_t dogFollowDistance = 8;
        // The sequence the dog draws its follow distances from. Where the dog
        // walks is part of the game (it stands in other characters' way), so
        // the draws follow the game's state and a saved game carries them:
        // the presentation generator draws for whatever else shows, which no
        // load or other machine repeats.
        uint32_t dogRandom = 1;

        // The next draw of the dog's sequence, 0-32767.
        uint32_t DrawForDog() noexcept
        {
            dogRandom = dogRandom * 1664525u + 1013904223u;
            return (dogRandom >> 16) & 0x7fffu;
        }
    };

    // Milliseconds of the frame being updated.
    virtual int32_t GetFrameMs() const = 0;
    virtual int32_t GetPickKind() const = 0;
    virtual int32_t GetCurrentArea() const = 0;
    // The current player's seat, kNoPlayer without one.
    virtual int32_t GetCurrentPlayerIndex() const = 0;
    // The character of a seat, null for an empty seat or one outside 0-3.
    virtual Mobile_AI* GetPlayer(int32_t seat) = 0;
    // The area a seat's player is in, kNoArea outside 0-3.
    virtual int32_t GetPlayerArea(int32_t seat) const = 0;
    // The suspect seeded in an area, null for kNoArea or none.
    virtual RufkinObject* GetAreaSuspect(int32_t area) = 0;
    virtual int32_t GetRedHerringCount() const = 0;
    // Null, with a log line, for an index outside the list.
    virtual RufkinObject* GetRedHerring(int32_t index) = 0;
    virtual int32_t GetTrapComponentCount() const = 0;
    // Null for an index outside the list.
    virtual RufkinObject* GetTrapComponent(int32_t index) = 0;
    // The walking option: characters walk their paths rather than jump to
    // the end (in network games the host's value).
    virtual bool IsWalkingOn() const = 0;
    // The dog hero, made on first use (which may add it to the world).
    virtual DogLink* Dog() = 0;
    // The dog hero if there is one; never makes it.
    virtual DogLink* CurrentDog() = 0;
    // A walk ended: act on the pending pick where the mover stands.
    virtual void HandleWalkDoneEvent() = 0;

    // The villain and the dog enter themselves as they join the world.
    virtual void SetVillain(WorldVillain* villain) = 0;
    virtual void SetDog(WorldDog* dog) = 0;
    // The seat whose player the dog follows.
    virtual void SetDogOwner(int32_t seat) = 0;
    // The area's manhole, or null.
    virtual RufkinObject* Manhole() = 0;
    // The pixel point of the free tile nearest to the pixel point (x, y) on
    // which object's footprint fits; the point's own tile when the grid has
    // none.
    virtual GamePoint NearestFreeTile(const RufkinObject& object, int32_t x, int32_t y) const = 0;
    // The current seat holds a human player.
    virtual bool CurrentPlayerIsHuman() const = 0;
    // The point that the chase circuit runs around.
    virtual GamePoint ChaseCentre() const = 0;
    virtual GameMemory& Memory() = 0;
    // The application stopwatch: time that stands still while paused.
    virtual NSysStopwatch& Stopwatch() = 0;
    // The help hints go through the interface and this machine's settings.
    virtual GameUi& Ui() = 0;
    virtual GameSettings& Settings() = 0;

protected:
    ~CharacterWorld() = default;
};
