#pragma once

#include <cstdint>

#include "World/RufkinObject.h"

// A character of the playfield: a game object with a motion state and one of
// eight facings, from which it picks its animation.
class Base_AI : public RufkinObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(Base_AI, RufkinObject);

    enum Motion : int32_t {
        motionNone = 0,
        motionIdle = 1,
        motionWalk = 2,
        motionRun = 3,
        // 4-6 belong to the villain, 7 to the players.
        motionLast = 7,
    };

    // Stores the state; replay plays its animation in the current facing.
    void SetMotionState(int32_t state, bool replay);
    // Stores the facing; replay plays the current state's animation in it.
    void SetFacing(int32_t facing, bool replay);
    int32_t GetMotionState() const noexcept { return m_motionState; }
    int32_t GetFacing() const noexcept { return m_facing; }

    // Plays state (0: the current one) in the current facing.
    virtual bool PlayMotion(int32_t state);
    // Plays the current state in facing (0: the current one).
    virtual bool PlayFacing(int32_t facing);
    // Starts the animation of state and facing (facings 1-8); false, playing
    // nothing, for a state outside 0-7.
    virtual bool PlayAnimation(int32_t state, int32_t facing);

    // Turns towards another object, unless it stands within a pixel or so.
    // These facings count one lower than the walking directions: straight up
    // the screen's y is 1 here, 2 for a walk.
    void FaceTowards(const IsoObject& other);

private:
    int32_t m_motionState = motionNone;
    int32_t m_facing = 5;
};
