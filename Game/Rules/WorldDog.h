#pragma once

class RufkinObject;

// The dog as the game controller drives it; its object is in the container.
class WorldDog {
public:
    virtual ~WorldDog() = default;

    virtual RufkinObject* Object() = 0;
    // Null: follows nobody.
    virtual void SetFollowTarget(RufkinObject* target) = 0;
};
