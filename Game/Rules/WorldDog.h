#pragma once

#include "AI/DogLink.h"

class RufkinObject;

// The dog as the game controller drives it; its object is in the container.
// It is also what walking characters tell the dog, so that the controller's
// Dog serves both.
class WorldDog : public DogLink {
public:
    virtual ~WorldDog() = default;

    virtual RufkinObject* Object() = 0;
    // Null: follows nobody.
    virtual void SetFollowTarget(RufkinObject* target) = 0;
};
