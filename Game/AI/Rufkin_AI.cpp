/*
 * Runs the dog that trails a player: it walks after its follow target, plays short transitions
 * between standing and walking, and supplies its manhole points and voice samples. SetFollowTarget
 * places the dog and OnWalkPlanned moves its follow tile whenever the target plans a walk. Each
 * Update first lets a running transition finish, then lets FollowOwner start a path to that tile
 * if the target is too far off, and then hands over to Mobile_AI for the walk itself. The follow
 * tile, the time of the last path try and the transition flag are the state these steps share, and
 * the Current and Resume pairs carry it through a save.
 */
#include "AI/Rufkin_AI.h"

#include <algorithm>
#include <array>

#include "AI/BesideTiles.h"
#include "AI/CharacterWorld.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysRand.h"
#include "Sys/NSysStopwatch.h"
#include "World/GameWorld.h"
#include "World/PathFinder.h"
#include "World/WalkGrid.h"

namespace {

// The stop animations (idle after walking or running) and the start
// animations (walking after idle), one per facing.
constexpr int32_t kStopBase = 138;
constexpr int32_t kStartBase = 146;

bool IsWalkOrRunAnimation(int32_t id) noexcept
{
    return id >= 49 && id <= 64;
}
bool IsIdleAnimation(int32_t id) noexcept
{
    // No animation at all counts as standing, so a walk begun from that state gets the start
    // transition too.
    return (id >= 1 && id <= 8) || id == RufkinObject::kNoAnimationId;
}

struct Voice {
    int32_t base;
    int32_t lines;
};
// Voice kinds 0-12: clue, neutral event, snack, phantom, bad event, no more
// traps, idle, start of turn, trap, not a trap piece, no more snacks, into
// and out of the manhole.
constexpr std::array<Voice, 13> kVoices{{
    {147, 3},
    {150, 3},
    {153, 3},
    {156, 3},
    {159, 3},
    {162, 1},
    {163, 5},
    {168, 1},
    {168, 3},
    {171, 3},
    {174, 1},
    {175, 2},
    {177, 2},
}};
// Any kind outside the table gets this one, and with a single line the result is 147 whatever the
// draw.
constexpr Voice kOtherVoice{147, 1};

// Works on 64 bits so that the difference of two 32-bit tile numbers can't overflow.
int64_t Abs(int64_t value) noexcept
{
    return value < 0 ? -value : value;
}

}  // namespace

Rufkin_AI::Rufkin_AI()
{
    // The dog stays hidden until SetFollowTarget has given it a target and a place.
    RufkinObject::SetVisible(false);
}

GridTiles Rufkin_AI::Tiles() const
{
    GameWorld* world = GetWorld();
    return GridTiles(world ? world->GetWalkGrid() : nullptr);
}

void Rufkin_AI::OnAddedToWorld()
{
    if (CharacterWorld* world = GetCharacterWorld())
        world->SetDog(this);
    Mobile_AI::OnAddedToWorld();
    // The mark goes before the bits: with the bits gone nothing would ever
    // take it back.
    UnmarkFootprint();
    SetBlockingBits(GetBlockingBits() & ~WalkGrid::kBitMask);
}

void Rufkin_AI::OnFrameChanged()
{
    Mobile_AI::OnFrameChanged();
    m_transitionEnd.OnFrameChanged(*this);
}

// Picks the animation by what is playing now as well as by the state asked for. Going idle out of
// ids 49 to 64 plays a stop animation: facing 3 gives 138 + 3 - 1 = 140. A state out of range
// changes nothing and returns false.
bool Rufkin_AI::PlayAnimation(int32_t state, int32_t facing)
{
    if (state < motionNone || state > motionLast)
        return false;
    const int32_t current = GetCurrentAnimationId();
    int32_t base;
    if (state == motionIdle && IsWalkOrRunAnimation(current)) {
        base = kStopBase;
    } else if (state == motionWalk && IsIdleAnimation(current)) {
        base = kStartBase;
    } else {
        // Whatever transition played is cut off by this animation.
        m_inTransition = 0;
        return Base_AI::PlayAnimation(state, facing);
    }
    m_inTransition = 1;
    m_transitionEnd.Arm();
    // Conversion wraps, as for every character.
    StartAnimation(static_cast<int32_t>(int64_t{base} + facing - 1));
    return true;
}

void Rufkin_AI::Update()
{
    // A target that has no owner freezes the dog entirely, its animation included.
    if (m_pFollowTarget && !m_pFollowTarget->GetOwner())
        return;
    if (m_inTransition) {
        // Only the base update runs during a transition, so the dog neither plans nor walks until
        // the stop or start animation has played out.
        Base_AI::Update();
        if (!m_transitionEnd.HasEnded(*this, "Rufkin_AI"))
            return;
        m_inTransition = 0;
        // The transition's own id is neither a walk nor an idle one, so this call falls through to
        // the plain animation of the current state instead of starting another transition.
        PlayAnimation(GetMotionState(), GetFacing());
    }
    if (CharacterWorld* world = GetCharacterWorld())
        FollowOwner(*world);
    Mobile_AI::Update();
}

void Rufkin_AI::FollowOwner(CharacterWorld& world)
{
    // A walk under way is never replanned here; a follow tile that moved meanwhile is taken up
    // once the path is done.
    if (m_goingToPoint || !m_pFollowTarget || !IsVisible() || GetPathIndex() != -1)
        return;
    const int32_t x = TileX();
    const int32_t y = TileY();
    if (x == m_followTileX && y == m_followTileY)
        return;
    const uint32_t distance = std::max(world.Memory().dogFollowDistance, kMinFollowDistance);
    const GridTiles tiles = Tiles();
    const int64_t dx = Abs(int64_t{x} - tiles.TileX(m_pFollowTarget->GetX()));
    const int64_t dy = Abs(int64_t{y} - tiles.TileY(m_pFollowTarget->GetY()));
    // Both axes must be within the distance, so the dog rests inside a square around the target:
    // at distance 3, offsets of 3 and 3 keep it still and 4 and 0 set it off.
    if (dx <= distance && dy <= distance)
        return;
    // The time is tested first because planning stamps a new try. A failed search therefore also
    // waits out kPathRetryMs, and the distance is drawn anew only after a path was found.
    if (world.Stopwatch().Elapsed() - m_lastPathTry < kPathRetryMs || !PlanPathToFollowTile())
        return;
    SetMotionState(motionWalk, false);
    // Stored as used: what a saved game holds does not depend on whether the
    // dog has looked at it since the draw.
    world.Memory().dogFollowDistance = std::max(world.Memory().DrawForDog() % kFollowDistanceDraws, kMinFollowDistance);
}

void Rufkin_AI::SetFollowTarget(RufkinObject* target)
{
    if (!target) {
        if (m_following) {
            m_following = 0;
            m_pFollowTarget = nullptr;
            RufkinObject::SetVisible(false);
            UnmarkFootprint();
        }
        return;
    }
    if (target == m_pFollowTarget)
        return;
    m_following = 1;
    // Set before FreeTileBeside runs, which reads the facing from this member.
    m_pFollowTarget = target;
    if (CharacterWorld* world = GetCharacterWorld())
        world->SetDogOwner(world->GetCurrentPlayerIndex());
    // The dog's own mark is lifted first, or it could block the very tile being looked for.
    UnmarkFootprint();
    const GridTiles tiles = Tiles();
    const int32_t tx = tiles.TileX(target->GetX());
    const int32_t ty = tiles.TileY(target->GetY());
    int32_t fx;
    int32_t fy;
    FreeTileBeside(tx, ty, fx, fy);
    MarkFootprint();
    MoveTo(tiles.PixelX(fx), tiles.PixelY(fy), 0);
    SetFollowTile(tx, ty);
    RufkinObject::SetVisible(true);
}

void Rufkin_AI::OnWalkPlanned(int32_t tileX, int32_t tileY, Mobile_AI* mover)
{
    if (mover && static_cast<RufkinObject*>(mover) == m_pFollowTarget)
        FreeTileBeside(tileX, tileY, m_followTileX, m_followTileY);
}

// The first unblocked tile in the facing's list wins, so the list's order is the preference. A
// target without a usable facing, or a list that is blocked throughout, falls back to the world's
// nearest free tile.
void Rufkin_AI::FreeTileBeside(int32_t x, int32_t y, int32_t& outX, int32_t& outY)
{
    const auto* target = dynamic_cast<const Base_AI*>(m_pFollowTarget);
    if (const int32_t facing = target ? target->GetFacing() : 0; BesideTiles::HasFacing(facing)) {
        for (const BesideTiles::Offset& offset : BesideTiles::For(facing)) {
            if (!IsFootprintBlocked(x + offset.dx, y + offset.dy)) {
                outX = x + offset.dx;
                outY = y + offset.dy;
                return;
            }
        }
    }
    CharacterWorld* world = GetCharacterWorld();
    if (!world) {
        // Outside a world there is no grid to search: the tile itself.
        outX = x;
        outY = y;
        return;
    }
    const GridTiles tiles = Tiles();
    const GamePoint point = world->NearestFreeTile(*this, tiles.PixelX(x), tiles.PixelY(y));
    outX = tiles.TileX(point.x);
    outY = tiles.TileY(point.y);
}

WorldDog::Follow Rufkin_AI::CurrentFollow() const
{
    Follow follow{m_pFollowTarget, m_followTileX, m_followTileY, kPathRetryMs, m_goingToPoint != 0};
    // Capped at the retry time, since a longer wait means the same: the next try is allowed at
    // once. Without a world the full retry time set above stands.
    if (CharacterWorld* world = GetCharacterWorld())
        follow.sinceTry = std::min(world->Stopwatch().Elapsed() - m_lastPathTry, kPathRetryMs);
    return follow;
}

// Sets the fields directly, as SetFollowTarget would move the dog beside its target and change the
// dog's owner.
void Rufkin_AI::ResumeFollow(const Follow& follow)
{
    m_pFollowTarget = follow.target;
    m_following = follow.target ? 1 : 0;
    m_followTileX = follow.tileX;
    m_followTileY = follow.tileY;
    m_goingToPoint = follow.goingToPoint ? 1 : 0;
    // The stopwatch's difference wraps, so a try "before" its start still
    // holds the next try back.
    if (CharacterWorld* world = GetCharacterWorld())
        m_lastPathTry = world->Stopwatch().Elapsed() - follow.sinceTry;
}

WorldDog::Gait Rufkin_AI::CurrentGait() const
{
    return {CurrentAnimationPhase(), m_inTransition != 0, m_transitionEnd.Seen()};
}

void Rufkin_AI::ResumeGait(const Gait& gait)
{
    ResumeAnimationPhase(gait.animation);
    m_inTransition = gait.transition ? 1 : 0;
    m_transitionEnd.Resume(gait.lastFrameSeen);
}

bool Rufkin_AI::PlanPathToFollowTile()
{
    CharacterWorld* world = GetCharacterWorld();
    GameWorld* game = GetWorld();
    const WalkGrid* grid = game ? game->GetWalkGrid() : nullptr;
    if (!world || !grid)
        return false;
    m_lastPathTry = world->Stopwatch().Elapsed();
    if (TileX() == m_followTileX && TileY() == m_followTileY)
        return false;
    UnmarkFootprint();
    // A dog caught between two tiles starts its path from the waypoint it is heading for, not from
    // the tile it is leaving.
    const bool fromWaypoint = GetWaypointX() != -1 && GetWaypointY() != -1;
    const int32_t startX = fromWaypoint ? GetWaypointX() : TileX();
    const int32_t startY = fromWaypoint ? GetWaypointY() : TileY();
    const auto search = [&] {
        PathFinder& finder = PathFinder::Get();
        finder.Setup(*this, startX, startY, m_followTileX, m_followTileY, grid);
        return finder.Search(MutablePath(), nullptr, nullptr);
    };
    bool found = search();
    // Only a manhole of this world: its unmark and mark pair on this grid.
    RufkinObject* manhole = world->Manhole();
    if (!found && manhole && manhole->GetOwner() == GetOwner()) {
        // The manhole's mark is lifted for the second search only and put back whether or not that
        // finds a path.
        manhole->UnmarkFootprint();
        found = search();
        manhole->MarkFootprint();
    }
    MarkFootprint();
    return found;
}

// Turns a screen offset into world units. The approach's -28 and -33 give (-28 - 66) / 2 = -47 for
// x and (-66 + 28) / 2 = -19 for y. Without a manhole the point keeps what the caller put in it.
void Rufkin_AI::ManholePoint(int32_t a, int32_t b, GamePoint3& point)
{
    CharacterWorld* world = GetCharacterWorld();
    const RufkinObject* manhole = world ? world->Manhole() : nullptr;
    if (!manhole)
        return;
    point.x = GridTiles::Saturate(int64_t{manhole->GetX()} + (a + 2 * b) / 2);
    point.y = GridTiles::Saturate(int64_t{manhole->GetY()} + (2 * b - a) / 2);
    point.z = manhole->GetZ();
}

void Rufkin_AI::ManholeApproachPoint(GamePoint3& point)
{
    m_manholeDown = kManholeDownAnimation;
    m_manholeUp = kManholeUpAnimation;
    ManholePoint(-28, -33, point);
}

void Rufkin_AI::ManholeExitPoint(GamePoint3& point)
{
    ManholePoint(44, 0, point);
}

int32_t Rufkin_AI::VoiceSample(int32_t kind)
{
    const Voice voice =
        kind >= 0 && kind < static_cast<int32_t>(kVoices.size()) ? kVoices[static_cast<size_t>(kind)] : kOtherVoice;
    // Every call draws, a single line too, so the sequence does not depend
    // on the kinds asked for.
    return voice.base + NSysRand() % voice.lines;
}
