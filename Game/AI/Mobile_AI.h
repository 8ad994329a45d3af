#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "AI/AreaRoute.h"
#include "AI/Base_AI.h"
#include "Base/GameCounts.h"
#include "World/GamePoint.h"
#include "World/PathPointList.h"

class CharacterWorld;
class DogLink;
class WalkGrid;

// A character that walks: plans a path over the walk grid with the path
// finder, follows it a frame at a time at its speed in pixels per
// millisecond, and hands the end of each walk to the game controller.
//
// A walk lives from WalkTo (path stored, index -1) through Step (index from
// the last point down to 0) to DoneMoving (no waypoint); ClearPath abandons
// it. The caller starts the walk with SetMotionState(motionWalk or
// motionRun, true) after WalkTo answered true.
class Mobile_AI : public Base_AI {
public:
    NSYS_DECLARE_CREATABLE_CLASS(Mobile_AI, Base_AI);

    // Pixels per millisecond of every new character until its properties
    // say otherwise.
    static constexpr float kDefaultSpeed = 0.15f;
    // The most a frame moves on either axis outside network games, so that a
    // long frame cannot jump a tile.
    static constexpr int32_t kMaxStep = 16;

    Mobile_AI();
    ~Mobile_AI() override;

    bool IsMovingCharacter() const override { return true; }
    // Properties 600 (walk) and 601 (run); a speed of 0 or below is refused.
    void SetSpeedSetting(uint16_t key, float value) override;
    // Stands the character on the tile corner below its position, at z 0,
    // then takes its footprint into the walk grid there.
    void OnAddedToWorld() override;
    // The animation step, then a step along the path while walking or running.
    void Update() override;

    // Plans a walk to the pixel point target. outX and outY, when both are
    // given, receive the tile the path ends at; retry allows a second search
    // with suspects, red herrings, visible traps and the current area's
    // other players lifted off the grid. True when a walk was set up, even
    // one without a path (its first step ends it); false when nothing is to
    // be walked: the target is next to a player, is the mover's own tile or
    // lies off the grid, and the walk-done handling has already run.
    virtual bool WalkTo(const GamePoint3& target, int32_t* outX, int32_t* outY, bool retry);
    // The world point of the tile that the planned path ends on; without a
    // path, the waypoint that a walk under way goes on to, else the
    // character's own position.
    GamePoint PathEnd() const;
    // Plans a walk that a machine ordered, toward the pixel point target as
    // WalkTo does, to end on the tile of the world point end: where the
    // machine that decides for the character found its walk to end, among
    // its own moving characters, which stood elsewhere then. The walk ends
    // there whichever search finds the way, and however near the character
    // stands; where the search ends short of it, the walk goes on to it in a
    // straight line of tiles. False when the end lies off the grid.
    bool PlanWalkEndingAt(const GamePoint3& target, const GamePoint& end);
    // Whether a walk could end on the tile of the world point (x, y): the
    // character's footprint fits there or on a tile beside it (a walk may end
    // on a blocked goal next to its start) with every character and everything
    // that a search may lift taken off the grid. What blocks it then blocks
    // for good.
    bool CouldEndAt(int32_t x, int32_t y);
    // One frame of following the path.
    virtual void Step();
    // Forgets the path and the waypoint; returns -1.
    virtual int32_t ClearPath();
    // The end of a walk: the player's arrival steps, the dog's arrival at a
    // player's point, the walk-done handling; then idle.
    virtual void DoneMoving();
    // Idles where the character stands; the path stays.
    void Stop();

    // The walking direction (1-8) from point 1 towards point 2; 0 when equal.
    static int32_t DirectionTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2) noexcept;
    // The displacement of a frame of elapsedMs at speed in facing. Whole
    // pixels move; the fraction carries into the next frame, so a character
    // keeps its speed at any frame rate. Outside network games each axis
    // moves at most kMaxStep, and the excess is dropped. A facing outside 1-8
    // moves nothing and carries nothing.
    void StepVelocity(int32_t facing, float speed, int32_t elapsedMs, int32_t& dx, int32_t& dy);

    const GamePoint3& GetFinalPoint() const noexcept { return m_finalPoint; }
    void SetFinalPoint(const GamePoint3& point) noexcept { m_finalPoint = point; }
    bool IsPointPending() const noexcept { return m_pointPending != 0; }
    void SetPointPending(bool pending) noexcept { m_pointPending = pending ? 1 : 0; }
    AreaRoute& GetAreaRoute() noexcept { return *m_areaRoute; }
    const PathPointList& GetPath() const noexcept { return m_path; }
    int32_t GetWaypointX() const noexcept { return m_waypointX; }
    int32_t GetWaypointY() const noexcept { return m_waypointY; }
    int32_t GetPathIndex() const noexcept { return m_pathIndex; }
    int32_t GetReturnX() const noexcept { return m_returnX; }
    int32_t GetReturnY() const noexcept { return m_returnY; }
    void SetReturnPoint(int32_t x, int32_t y) noexcept
    {
        m_returnX = x;
        m_returnY = y;
    }
    float GetWalkSpeed() const noexcept { return m_walkSpeed; }
    float GetRunSpeed() const noexcept { return m_runSpeed; }
    int32_t GetLastX() const noexcept { return m_lastX; }
    int32_t GetLastY() const noexcept { return m_lastY; }
    int32_t GetLastArea() const noexcept { return m_lastArea; }
    void SetLastLocation(int32_t x, int32_t y, int32_t area) noexcept
    {
        m_lastX = x;
        m_lastY = y;
        m_lastArea = area;
    }

    // A walk under way: where the character stands and faces, its path and
    // how far along it is. A saved game carries it for the characters of an
    // area that stayed built across the save, whose load builds the area
    // afresh and would otherwise start them standing.
    struct Walk {
        GamePoint3 position;
        int32_t facing = 5;
        int32_t motion = motionNone;
        // Tiles, goal first, as the path list holds them.
        std::vector<GamePoint> path;
        bool pathReady = false;
        int32_t waypointX = -1;
        int32_t waypointY = -1;
        int32_t pathIndex = -1;
        double stepRemainder = 0;
        // The dog, for one, is in the area but hidden while it is elsewhere.
        bool visible = true;

        bool operator==(const Walk&) const = default;
    };
    Walk CurrentWalk() const;
    // Stands the character at the walk's position (its footprint with it)
    // and goes on along the walk's path.
    void ResumeWalk(const Walk& walk);

protected:
    // The game controller as characters see it, or null outside a world.
    CharacterWorld* GetCharacterWorld() const;
    // The path list, for a character that plans its own searches.
    PathPointList& MutablePath() noexcept { return m_path; }

private:
    bool HasWaypoint() const noexcept { return m_waypointX != -1 || m_waypointY != -1; }
    void SetWaypoint(int32_t x, int32_t y) noexcept
    {
        m_waypointX = x;
        m_waypointY = y;
    }
    // The path from the walk's start (the waypoint, else the own tile) to the
    // goal tile, searched again without obstacles when retry allows; the
    // caller lifts the mover's own footprint.
    void SearchPath(CharacterWorld& world, const WalkGrid& grid, int32_t goalX, int32_t goalY, int32_t* outX,
                    int32_t* outY, bool retry);
    // Lifts the retry's obstacles off the grid, searches again from the
    // start tile and puts them back; the grid ends as it began.
    bool SearchWithoutObstacles(CharacterWorld& world, const WalkGrid& grid, int32_t startX, int32_t startY,
                                int32_t goalX, int32_t goalY, int32_t* outX, int32_t* outY);
    // Lifts the object's footprint off the grid unless it is null, the mover,
    // of another world or lifted already; lifted lists what to put back.
    void Lift(RufkinObject* object, std::vector<RufkinObject*>& lifted) const;
    // Lifts what the retry lifts: the area's suspect, the red herrings, the
    // visible trap components and the current area's other players.
    void LiftObstacles(CharacterWorld& world, std::vector<RufkinObject*>& lifted) const;
    // Extends the planned path from where it ends (or, without a path, from
    // the walk's start) to the tile, one step of the eight at a time.
    void ExtendPathTo(int32_t tileX, int32_t tileY);
    // The dog's arrival at a player's final point; the player, when it is
    // there already, ends its walk too.
    void DogDoneAtPoint(CharacterWorld& world, DogLink& dog);
    void MoveToFinalPoint();
    // Idle, without a waypoint.
    void Idle();

    GamePoint3 m_finalPoint;
    uint8_t m_pointPending = 0;
    std::unique_ptr<AreaRoute> m_areaRoute;
    PathPointList m_path;
    int32_t m_waypointX = -1;
    int32_t m_waypointY = -1;
    int32_t m_pathIndex = -1;
    int32_t m_returnX = -1;
    int32_t m_returnY = -1;
    float m_walkSpeed = kDefaultSpeed;
    float m_runSpeed = kDefaultSpeed;
    int32_t m_lastX = -1;
    int32_t m_lastY = -1;
    int32_t m_lastArea = kNoArea;
    // What the walk has yet to move: the fraction of a pixel that frames
    // left over, and the part of a step cut off by landing on a waypoint.
    double m_stepRemainder = 0;
};
