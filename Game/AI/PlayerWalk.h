#pragma once

#include <cstdint>

class RufkinObject;

// A player as the picks, the arrivals and the placement move it: walks,
// manholes and the area it was placed in.
class PlayerWalk {
public:
    // Motion states.
    static constexpr int32_t kStanding = 1;
    static constexpr int32_t kWalking = 2;

    // Where a player walks to before a manhole, with the animations of its
    // way down and up; where it comes out, and whether that tile was blocked.
    struct ManholeApproach {
        int32_t x = 0;
        int32_t y = 0;
        int32_t entryAnimation = 0;
        int32_t exitAnimation = 0;
    };
    struct ManholeExit {
        int32_t x = 0;
        int32_t y = 0;
        bool blocked = false;
    };

    // Plans a path to the world point; false when none exists.
    virtual bool WalkTo(int32_t x, int32_t y) = 0;
    virtual int32_t MotionState() const = 0;
    virtual void SetMotionState(int32_t state, bool restart) = 0;
    // Tells the other machines where the player walks, and where its walk
    // ends.
    virtual void SendMoveTo(int32_t x, int32_t y) = 0;
    // Plans the walk that a machine ordered toward the world point (x, y),
    // ending on the tile of the world point (endX, endY), where that
    // machine's own walk ends, however near the player stands; false when
    // that tile is off the grid.
    virtual bool FollowWalk(int32_t x, int32_t y, int32_t endX, int32_t endY) = 0;
    // Whether any walk could end on the tile of the world point (x, y).
    virtual bool CouldEndWalkAt(int32_t x, int32_t y) = 0;
    virtual void SetExitArea(int32_t area) = 0;
    // Starts for the area's manhole.
    virtual void GoToManhole() = 0;
    virtual ManholeApproach ManholeApproachPoint(const RufkinObject& manhole) = 0;
    virtual ManholeExit ManholeExitPoint(const RufkinObject& manhole) = 0;
    // Walking to the manhole's point.
    virtual void SetGoingToManhole(int32_t x, int32_t y) = 0;
    // The player left the area by a manhole (the arrival comes out of one).
    virtual bool CameByManhole() const = 0;
    virtual void SetCameByManhole(bool came) = 0;
    // The area the player was last placed in (14: none yet).
    virtual int32_t GetRouteArea() const = 0;
    virtual void SetRouteArea(int32_t area) = 0;

protected:
    ~PlayerWalk() = default;
};
