#pragma once

#include <cstdint>

#include "AI/GridTiles.h"
#include "AI/LastFrameWatch.h"
#include "AI/Mobile_AI.h"
#include "AI/WorldDog.h"
#include "World/GamePoint.h"

// The dog hero: trails after the player who owns it, walking to a free tile
// beside the owner's destination once the owner is more than its follow
// distance ahead, with start and stop animations around its walks; takes its
// places at the manhole and speaks its own voice lines. It marks nothing in
// the walk grid, and it is visible exactly while it follows someone.
class Rufkin_AI : public Mobile_AI, public WorldDog {
public:
    NSYS_DECLARE_CREATABLE_CLASS(Rufkin_AI, Mobile_AI);

    // Path tries are at least this far apart on the application stopwatch.
    static constexpr uint32_t kPathRetryMs = 2000;
    // The follow distance never drops below this many tiles.
    static constexpr uint32_t kMinFollowDistance = 8;
    // A new follow distance is drawn below this.
    static constexpr uint32_t kFollowDistanceDraws = 10;
    // The dog's animations of the manhole sequences.
    static constexpr int32_t kManholeDownAnimation = 135;
    static constexpr int32_t kManholeUpAnimation = 137;

    Rufkin_AI();

    bool IsDogHero() const override { return true; }
    // Enters itself as the world's dog and takes its place as any mover, then
    // takes its mark back and drops its blocking bits for good.
    void OnAddedToWorld() override;
    void Update() override;
    void OnFrameChanged() override;
    // Idle after walking plays the stop animation first, walking after idle
    // the start animation; the dog holds still until it has played.
    bool PlayAnimation(int32_t state, int32_t facing) override;

    // The dog as the game controller drives it. A target outside any world
    // freezes the dog until it returns.
    RufkinObject* Object() override { return this; }
    Mobile_AI* Mobile() override { return this; }
    void SetFollowTarget(RufkinObject* target) override;

    // What walking characters tell the dog (through WorldDog's DogLink).
    void OnWalkPlanned(int32_t tileX, int32_t tileY, Mobile_AI* mover) override;
    bool IsGoingToPoint() const override { return m_goingToPoint != 0; }
    void ClearGoingToPoint() override { m_goingToPoint = 0; }
    void SetGoingToPoint(bool going) noexcept override { m_goingToPoint = going ? 1 : 0; }

    void SetFollowTile(int32_t tileX, int32_t tileY) noexcept override
    {
        m_followTileX = tileX;
        m_followTileY = tileY;
    }
    // Plans a path to the follow tile, lifting the manhole off the grid for a
    // second search; true when one was found. The caller starts the walk.
    bool PlanPathToFollowTile() override;
    Follow CurrentFollow() const override;
    void ResumeFollow(const Follow& follow) override;
    Gait CurrentGait() const override;
    void ResumeGait(const Gait& gait) override;
    // The tile beside the grid tile (x, y) for the follow target's facing, or
    // the nearest free one.
    void FreeTileBeside(int32_t x, int32_t y, int32_t& outX, int32_t& outY);
    // The dog's places beside the manhole; without one the point is left
    // unchanged. The approach also sets the manhole animations.
    void ManholeApproachPoint(GamePoint3& point) override;
    void ManholeExitPoint(GamePoint3& point) override;
    // The wave index of one of the dog's lines for a voice kind.
    int32_t VoiceSample(int32_t kind) override;

    RufkinObject* GetFollowTarget() const noexcept { return m_pFollowTarget; }
    bool IsFollowing() const noexcept { return m_following != 0; }
    bool IsInTransition() const noexcept { return m_inTransition != 0; }
    uint32_t GetLastPathTry() const noexcept { return m_lastPathTry; }
    int32_t GetFollowTileX() const noexcept { return m_followTileX; }
    int32_t GetFollowTileY() const noexcept { return m_followTileY; }
    int32_t GetManholeDownAnimation() const noexcept override { return m_manholeDown; }
    int32_t GetManholeUpAnimation() const noexcept override { return m_manholeUp; }

private:
    GridTiles Tiles() const;
    // The point beside the manhole at screen offset (a, b).
    void ManholePoint(int32_t a, int32_t b, GamePoint3& point);
    // Whether the owner is far enough ahead to walk after, and a path tried.
    void FollowOwner(CharacterWorld& world);

    RufkinObject* m_pFollowTarget = nullptr;
    uint8_t m_following = 0;
    uint8_t m_goingToPoint = 0;
    uint8_t m_inTransition = 0;
    uint32_t m_lastPathTry = 0;
    int32_t m_followTileX = -1;
    int32_t m_followTileY = -1;
    int32_t m_manholeDown = 0;
    int32_t m_manholeUp = 0;
    LastFrameWatch m_transitionEnd;
};
