#pragma once

#include <cstdint>

class RufkinObject;
class WalkGrid;

// What the game objects of a level ask of the game controller and tell it
// while an area is set up and played: the chase state, the walk grid, the
// current area and player, and the lists that level objects enter themselves
// into through their property codes.
class GameWorld {
public:
    // The villain chase runs: blocking bit 4 lapses, chase-following floor
    // objects show.
    virtual bool IsChaseRunning() const = 0;
    // The walk grid of the loaded area, or null.
    virtual WalkGrid* GetWalkGrid() = 0;
    virtual const char* GetAreaName() const = 0;
    // The current player's character, or null.
    virtual RufkinObject* GetCurrentPlayerObject() = 0;

    virtual void AddPickable(RufkinObject* object) = 0;
    virtual void AddInteractiveObject(RufkinObject* object) = 0;
    virtual bool HasAreaSign(const RufkinObject* object) const = 0;
    virtual void AddAreaSign(int32_t area, RufkinObject* object) = 0;
    virtual void SetManhole(RufkinObject* object) = 0;
    // A go-to point (property 403).
    virtual void AddGoToPoint(int32_t x, int32_t y, int32_t z) = 0;
    virtual void SetSuspectStartTile(RufkinObject* object) = 0;
    // list 9 is the generic start tiles, 0-8 the entry tiles of that area.
    virtual void AddStartTile(RufkinObject* object, int32_t list) = 0;
    virtual void AddTrapStartTile(RufkinObject* object) = 0;
    virtual void AddRedHerringStartTile(RufkinObject* object) = 0;

    // The chase's start ("spare point"), its points A and B, its exits and
    // its sixteen slot objects (index 1-16).
    virtual void SetChaseStart(int32_t x, int32_t y) = 0;
    virtual void SetChasePointA(int32_t x, int32_t y) = 0;
    virtual void SetChasePointB(int32_t x, int32_t y) = 0;
    virtual void AddChaseExit(int32_t area, int32_t x, int32_t y) = 0;
    virtual void SetChaseSlotObject(RufkinObject* object, int32_t index) = 0;

    // An object that a computer player found no path to.
    virtual void SetNoPathObject(RufkinObject* object) = 0;
    virtual void ClearPendingPick() = 0;

protected:
    ~GameWorld() = default;
};
