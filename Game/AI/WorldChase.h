#pragma once

#include <cstdint>

#include "World/GamePoint.h"

class RufkinObject;

// The villain chase sequence.
class WorldChase {
public:
    virtual ~WorldChase() = default;

    // Starts the chase from the villain spawn at (x, y).
    virtual void Start(int32_t x, int32_t y) = 0;
    // A click in the playfield while the chase runs.
    virtual void OnClick(int32_t x, int32_t y) = 0;
    virtual void Update() = 0;
    // A computer player's chase, decided at once: the villain caught it, or
    // it got away.
    virtual void ResolveCaught() = 0;
    virtual void ResolveGetaway() = 0;
    // The world point that the camera centres during the chase.
    virtual GamePoint CentrePoint() const = 0;
    // What level objects set up.
    virtual void SetChasePointA(int32_t x, int32_t y) = 0;
    virtual void SetChasePointB(int32_t x, int32_t y) = 0;
    virtual void AddExit(int32_t area, int32_t x, int32_t y) = 0;
    // The exit leading to area; false when there is none.
    virtual bool ExitTo(int32_t area, GamePoint& point) const = 0;
    virtual void SetSlotObject(RufkinObject* object, int32_t index) = 0;
    // Forgets the area's slot objects, chase points and exits (its objects
    // go when it is unloaded).
    virtual void ForgetArea() = 0;
};
