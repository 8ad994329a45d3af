#pragma once

#include <cstdint>

class Mobile_AI;

// What walking characters tell and ask the dog hero. The dog's class
// implements it.
class DogLink {
public:
    // A mover planned a walk to a goal tile (grid-relative).
    virtual void OnWalkPlanned(int32_t tileX, int32_t tileY, Mobile_AI* mover) = 0;
    // The dog is walking to a player's final point.
    virtual bool IsGoingToPoint() const = 0;
    virtual void ClearGoingToPoint() = 0;

protected:
    ~DogLink() = default;
};
