#pragma once

#include <cstdint>

#include "AI/DogLink.h"
#include "Rules/WorldPlayer.h"

class Mobile_AI;
class RufkinObject;

// The dog as the game controller drives it; its object is in the container.
// It is also what walking characters tell the dog, so that the controller's
// Dog serves both.
class WorldDog : public DogLink {
public:
    virtual ~WorldDog() = default;

    virtual RufkinObject* Object() = 0;
    virtual Mobile_AI* Mobile() = 0;
    // Null: follows nobody.
    virtual void SetFollowTarget(RufkinObject* target) = 0;
    // The dog's line for an event the player voices.
    virtual int32_t VoiceSample(int32_t n) = 0;
    virtual WorldPlayer::ManholeApproach ManholeApproachPoint(const RufkinObject& manhole) = 0;
    virtual void SetGoal(int32_t goal) = 0;
    virtual void SetGoingToManhole(bool going) = 0;
    virtual void SetGoingToPoint(bool going) = 0;
    // The tile that the dog walks to, and the route there.
    virtual void SetFollowTile(int32_t tileX, int32_t tileY) = 0;
    virtual void PlanPathToFollowTile() = 0;
};
