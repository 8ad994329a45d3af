#pragma once

#include <cstdint>

#include "AI/DogLink.h"
#include "World/GamePoint.h"
#include "World/RufkinObject.h"

class Mobile_AI;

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
    // The dog's line for an event that the player voices.
    virtual int32_t VoiceSample(int32_t kind) = 0;
    // The dog's places beside the area's manhole (the point unchanged
    // without one); the approach also chooses the animations of its way
    // down and up.
    virtual void ManholeApproachPoint(GamePoint3& point) = 0;
    virtual void ManholeExitPoint(GamePoint3& point) = 0;
    virtual int32_t GetManholeDownAnimation() const = 0;
    virtual int32_t GetManholeUpAnimation() const = 0;
    virtual void SetGoingToPoint(bool going) = 0;
    // The tile that the dog walks to, and the route there; false when no
    // path was found.
    virtual void SetFollowTile(int32_t tileX, int32_t tileY) = 0;
    virtual bool PlanPathToFollowTile() = 0;

    // What the dog's walk does not hold of its following: whom it follows
    // (null for nobody), the tile it heads for, how long ago (ms, at most
    // the retry time) it last tried a path, and whether it walks to a
    // player's final point.
    struct Follow {
        RufkinObject* target = nullptr;
        int32_t tileX = -1;
        int32_t tileY = -1;
        uint32_t sinceTry = 0;
        bool goingToPoint = false;

        bool operator==(const Follow&) const = default;
    };
    virtual Follow CurrentFollow() const = 0;
    // Takes up following where a Follow left it, the owner unchanged.
    virtual void ResumeFollow(const Follow& follow) = 0;

    // What the dog's walk does not hold of how it moves: all its animation
    // shows and how it goes on, and whether that is a start or stop
    // animation, which holds the dog still until its last frame has shown
    // (and whether it has).
    struct Gait {
        RufkinObject::AnimationPhase animation;
        bool transition = false;
        bool lastFrameSeen = false;

        bool operator==(const Gait&) const = default;
    };
    virtual Gait CurrentGait() const = 0;
    // Takes the gait up after the walk was resumed, which starts the walk's
    // animation afresh.
    virtual void ResumeGait(const Gait& gait) = 0;
};
