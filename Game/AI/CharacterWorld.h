#pragma once

#include <cstdint>

class DogLink;
class Mobile_AI;
class RufkinObject;

// What the moving characters ask of the game controller beyond what every
// game object asks (GameWorld: the walk grid and the chase flag). The
// controller implements both; a character finds it through its world
// container and, in none, does nothing that needs it.
class CharacterWorld {
public:
    static constexpr int32_t kNoPlayer = 4;
    static constexpr int32_t kNoArea = 14;
    // Pick kinds of the pending pick that walking cares about.
    static constexpr int32_t kPickManhole = 6;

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

protected:
    ~CharacterWorld() = default;
};
