/*
 * Walks characters over the tile grid: a walk is planned as a list of tiles and then carried out a
 * few pixels per frame. The path is stored goal first, so index 0 is its end and walking counts
 * the index down. An index of -1 means the current path has not been started, and a waypoint still
 * being walked to is finished before the new path begins. Update drives Step while the character
 * walks or runs, and DoneMoving settles the arrival, including a player and dog that head for
 * their points together. Footprints are taken off the grid around searches and put back
 * afterwards.
 */
#include "AI/Mobile_AI.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "AI/CharacterWorld.h"
#include "AI/DogLink.h"
#include "AI/PlayerWalkSteps.h"
#include "Base/GameInstance.h"
#include "Sys/NSysLog.h"
#include "World/GameWorld.h"
#include "World/PathFinder.h"
#include "World/WalkGrid.h"

namespace {

constexpr int32_t kTile = WalkGrid::kTileSize;

struct Direction {
    int32_t x;
    int32_t y;
};
// The walking directions 1-8 by their signs; 0 moves nowhere.
constexpr std::array<Direction, 9> kDirections{{
    {0, 0},
    {-1, -1},
    {0, -1},
    {1, -1},
    {1, 0},
    {1, 1},
    {0, 1},
    {-1, 1},
    {-1, 0},
}};

// Takes 64 bits so that callers can pass the difference of two int32 values without overflow.
int32_t Sign(int64_t value) noexcept
{
    return (value > 0) - (value < 0);
}

int64_t Abs(int64_t value) noexcept
{
    return value < 0 ? -value : value;
}

int32_t Saturate(int64_t value) noexcept
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The pixel point of a grid-relative tile on one axis.
int32_t TileToPixel(int32_t tile, int32_t origin) noexcept
{
    return Saturate((int64_t{tile} + origin) * kTile);
}

// Whether a step that ends at n has reached or passed the waypoint p on the
// axes that the facing (1-8) moves along.
bool HasReached(int32_t facing, int64_t nx, int64_t ny, int64_t px, int64_t py) noexcept
{
    // An axis the facing does not move along counts as reached. With facing 4, a step ending at
    // (105, 40) has passed waypoint (100, 40): x is beyond it and y is not asked. A diagonal needs
    // both axes.
    const Direction d = kDirections[size_t(facing)];
    const bool xReached = d.x == 0 || (d.x < 0 ? nx <= px : nx >= px);
    const bool yReached = d.y == 0 || (d.y < 0 ? ny <= py : ny >= py);
    return xReached && yReached;
}

}  // namespace

Mobile_AI::Mobile_AI() : m_areaRoute(std::make_unique<AreaRoute>())
{
    SetMotionState(motionIdle, false);
}

Mobile_AI::~Mobile_AI() = default;

CharacterWorld* Mobile_AI::GetCharacterWorld() const
{
    return dynamic_cast<CharacterWorld*>(GetWorld());
}

// Speeds are pixels per millisecond, as StepVelocity multiplies them by the frame time. Key 600
// sets walking and 601 running; other keys change nothing. The negated test also turns away NaN.
void Mobile_AI::SetSpeedSetting(uint16_t key, float value)
{
    // A speed of 0 or below would never end a walk.
    if (!(value > 0)) {
        NSysLog("Speed property %d ignored: a speed must be above 0\n", key);
        return;
    }
    if (key == 600)
        m_walkSpeed = value;
    else if (key == 601)
        m_runSpeed = value;
}

void Mobile_AI::OnAddedToWorld()
{
    // Rounded before the footprint is marked, so that the mark sits where
    // the character stands and its next move takes it back up.
    SetPosition(GetX() / kTile * kTile, GetY() / kTile * kTile, 0);
    RufkinObject::OnAddedToWorld();
}

void Mobile_AI::Update()
{
    RufkinObject::Update();
    // Read after the base update, so a motion state changed there already counts in this frame.
    const int32_t state = GetMotionState();
    if (state == motionWalk || state == motionRun)
        Step();
}

// Only the signs of the differences matter, not the angle: from (100, 100) to (40, 130) the signs
// are (-1, 1), which is facing 7. Equal points give 0. The table holds all nine sign pairs, so the
// loop finds a match each time.
int32_t Mobile_AI::DirectionTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2) noexcept
{
    const int32_t sx = Sign(int64_t{x2} - x1);
    const int32_t sy = Sign(int64_t{y2} - y1);
    for (int32_t facing = 0; facing < static_cast<int32_t>(kDirections.size()); ++facing) {
        if (kDirections[size_t(facing)].x == sx && kDirections[size_t(facing)].y == sy)
            return facing;
    }
    return 0;
}

// Turns the frame time into whole pixels and keeps the fraction for the next frame. At 0.15, a 33
// ms frame covers 4.95 pixels: 4 are moved and 0.95 is kept, so the next such frame has 5.9 and
// moves 5. A diagonal moves the full distance on both axes. A facing outside 1-8 moves nothing and
// leaves the remainder alone.
void Mobile_AI::StepVelocity(int32_t facing, float speed, int32_t elapsedMs, int32_t& dx, int32_t& dy)
{
    dx = 0;
    dy = 0;
    if (facing < 1 || facing > 8)
        return;
    // The frame's distance in float as ever (100 ms at 0.15 is 15 pixels),
    // plus what earlier frames left over.
    const float distance = static_cast<float>(std::max(elapsedMs, 0)) * speed;
    const double total = std::max(0.0, static_cast<double>(distance)) + m_stepRemainder;
    const double whole = std::floor(total);
    m_stepRemainder = total - whole;
    // Bounded before the cast, since converting a double beyond the integer's range is undefined.
    int64_t s = whole < double(std::numeric_limits<int32_t>::max()) ? static_cast<int64_t>(whole)
                                                                    : std::numeric_limits<int32_t>::max();
    // Outside network games one frame moves at most kMaxStep. The remainder was taken before this
    // cap, so the pixels cut off are dropped, not caught up later. In network games the distance
    // follows the elapsed time in full.
    if (GameInstance::Get().GetGameMode() != GameInstance::modeNetwork)
        s = std::min<int64_t>(s, kMaxStep);
    dx = static_cast<int32_t>(kDirections[size_t(facing)].x * s);
    dy = static_cast<int32_t>(kDirections[size_t(facing)].y * s);
}

// True means that a walk was planned, not that a path was found: the search result is not checked
// here, and Step ends a walk whose path is empty. False means there is no world or grid, or that
// the walk was already settled here. The motion state is not set to walking here.
bool Mobile_AI::WalkTo(const GamePoint3& target, int32_t* outX, int32_t* outY, bool retry)
{
    CharacterWorld* world = GetCharacterWorld();
    const WalkGrid* grid = GetWorld() ? GetWorld()->GetWalkGrid() : nullptr;
    if (!world || !grid)
        return false;
    const int32_t tx = target.x / kTile - grid->GetOriginX();
    const int32_t ty = target.y / kTile - grid->GetOriginY();
    const int32_t cx = TileX();
    const int32_t cy = TileY();

    // A player next to its target is there already: the pick is handled at
    // once. A manhole is walked onto.
    if (IsPlayer() && Abs(int64_t{tx} - cx) <= 1 && Abs(int64_t{ty} - cy) <= 1 &&
        world->GetPickKind() != CharacterWorld::kPickManhole) {
        world->HandleWalkDoneEvent();
        return false;
    }
    if ((tx == cx && ty == cy) || !grid->Contains(tx, ty)) {
        NSysLog("\nDone Moving to TILE %d , %d (case 3)\n", tx, ty);
        DoneMoving();
        return false;
    }

    // The mover's own mark must be off the grid while searching, or it would stand in its own way.
    // MarkFootprint below puts it back.
    UnmarkFootprint();
    SearchPath(*world, *grid, tx, ty, outX, outY, retry);
    // Makes Step treat the path as new. A waypoint in progress stays set, and the search started
    // from it, so the old leg joins the new path.
    m_pathIndex = -1;
    m_stepRemainder = 0;
    if (DogLink* dog = world->Dog())
        dog->OnWalkPlanned(tx, ty, this);
    MarkFootprint();
    return true;
}

// Tells where the present walk will end, in pixels: the path's goal at index 0, else the waypoint
// being walked to, else the position. Without a grid it is the position too.
GamePoint Mobile_AI::PathEnd() const
{
    GameWorld* game = GetWorld();
    const WalkGrid* grid = game ? game->GetWalkGrid() : nullptr;
    if (!grid)
        return {GetX(), GetY()};
    if (m_path.IsReady() && m_path.GetCount() > 0)
        return {TileToPixel(m_path.X(0), grid->GetOriginX()), TileToPixel(m_path.Y(0), grid->GetOriginY())};
    // A walk without a path still goes on to its waypoint before it ends.
    if (HasWaypoint())
        return {TileToPixel(m_waypointX, grid->GetOriginX()), TileToPixel(m_waypointY, grid->GetOriginY())};
    return {GetX(), GetY()};
}

// Plans a walk that must finish on the tile of end, whatever the search makes of it; target is
// only passed on to the dog. False, with nothing changed, when there is no world or grid or the
// end lies outside the grid.
bool Mobile_AI::PlanWalkEndingAt(const GamePoint3& target, const GamePoint& end)
{
    CharacterWorld* world = GetCharacterWorld();
    const WalkGrid* grid = GetWorld() ? GetWorld()->GetWalkGrid() : nullptr;
    if (!world || !grid)
        return false;
    const int32_t ex = end.x / kTile - grid->GetOriginX();
    const int32_t ey = end.y / kTile - grid->GetOriginY();
    if (!grid->Contains(ex, ey))
        return false;
    UnmarkFootprint();
    const bool startsThere = HasWaypoint() ? m_waypointX == ex && m_waypointY == ey : TileX() == ex && TileY() == ey;
    if (startsThere) {
        // Nothing to search: the walk ends where it starts.
        m_path.Clear();
        // An empty path marked ready is a valid plan: Step finishes any waypoint in progress and
        // then calls DoneMoving.
        m_path.SetReady();
    } else {
        SearchPath(*world, *grid, ex, ey, nullptr, nullptr, true);
        // The search may stop short or settle on another tile, so its goal point is compared with
        // the wanted one and the rest is bridged.
        if (m_path.GetCount() == 0 || m_path.X(0) != ex || m_path.Y(0) != ey)
            ExtendPathTo(ex, ey);
    }
    m_pathIndex = -1;
    m_stepRemainder = 0;
    if (DogLink* dog = world->Dog())
        dog->OnWalkPlanned(target.x / kTile - grid->GetOriginX(), target.y / kTile - grid->GetOriginY(), this);
    MarkFootprint();
    return true;
}

// Joins the path's end to the tile by a straight run that does not look at blocked tiles: diagonal
// steps first, then along one axis. From (2, 2) to (5, 3) it adds (3, 3), (4, 3), (5, 3).
void Mobile_AI::ExtendPathTo(int32_t tileX, int32_t tileY)
{
    int32_t x = m_path.GetCount() > 0 ? m_path.X(0) : HasWaypoint() ? m_waypointX : TileX();
    int32_t y = m_path.GetCount() > 0 ? m_path.Y(0) : HasWaypoint() ? m_waypointY : TileY();
    std::vector<GamePoint> steps;
    while (x != tileX || y != tileY) {
        x += Sign(int64_t{tileX} - x);
        y += Sign(int64_t{tileY} - y);
        steps.push_back({x, y});
    }
    // Copied because m_path is cleared and rebuilt below with the new steps in front.
    PathPointList searched = m_path;
    // A path too long to extend gives way to the line alone.
    if (steps.size() + static_cast<size_t>(searched.GetCount()) > static_cast<size_t>(PathPointList::kMaxPoints))
        searched.Clear();
    m_path.Clear();
    // The steps were collected in walking order, and the path is stored goal first, so they go in
    // backwards, ahead of the searched points.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        m_path.Append(step->x, step->y, 0);
    for (int32_t i = 0; i < searched.GetCount(); ++i)
        m_path.Append(searched.X(i), searched.Y(i), 0);
    m_path.SetReady();
}

// Tests whether a walk could finish at this pixel point without planning one: the path and
// waypoint stay untouched. Characters can move away, so the suspect, red herrings, visible trap
// components, every player and the dog are lifted and only what remains on the grid can block.
// Each mark lifted is put back before returning, so no early return may be added in between.
bool Mobile_AI::CouldEndAt(int32_t x, int32_t y)
{
    CharacterWorld* world = GetCharacterWorld();
    const WalkGrid* grid = GetWorld() ? GetWorld()->GetWalkGrid() : nullptr;
    if (!world || !grid)
        return false;
    const int32_t tx = x / kTile - grid->GetOriginX();
    const int32_t ty = y / kTile - grid->GetOriginY();
    if (!grid->Contains(tx, ty))
        return false;
    UnmarkFootprint();
    std::vector<RufkinObject*> lifted;
    LiftObstacles(*world, lifted);
    for (int32_t seat = 0; seat < kNoPlayer; ++seat)
        Lift(world->GetPlayer(seat), lifted);
    Lift(dynamic_cast<RufkinObject*>(world->CurrentDog()), lifted);
    // The path finder takes a blocked goal beside the walk's start, so an
    // honest walk may end on a blocked tile that has open floor beside it.
    bool fits = false;
    for (int32_t dy = -1; dy <= 1 && !fits; ++dy) {
        for (int32_t dx = -1; dx <= 1 && !fits; ++dx)
            fits = !IsFootprintBlocked(tx + dx, ty + dy);
    }
    for (RufkinObject* object : lifted)
        object->MarkFootprint();
    MarkFootprint();
    return fits;
}

// Starts from the waypoint when there is one, because Step completes that leg before it takes up
// the path. With retry, a failed search is repeated with the movable obstacles lifted.
void Mobile_AI::SearchPath(CharacterWorld& world, const WalkGrid& grid, int32_t goalX, int32_t goalY, int32_t* outX,
                           int32_t* outY, bool retry)
{
    const int32_t startX = HasWaypoint() ? m_waypointX : TileX();
    const int32_t startY = HasWaypoint() ? m_waypointY : TileY();
    PathFinder& finder = PathFinder::Get();
    finder.Setup(*this, startX, startY, goalX, goalY, &grid);
    if (!finder.Search(m_path, outX, outY) && retry)
        SearchWithoutObstacles(world, grid, startX, startY, goalX, goalY, outX, outY);
}

void Mobile_AI::Lift(RufkinObject* object, std::vector<RufkinObject*>& lifted) const
{
    // Each object at most once, the mover never (its caller lifts it), and
    // only objects of this world: every unmark is paired with one mark.
    if (!object || object == this || object->GetOwner() != GetOwner() ||
        std::find(lifted.begin(), lifted.end(), object) != lifted.end())
        return;
    object->UnmarkFootprint();
    lifted.push_back(object);
}

// Gathers what may be walked through as a last resort. Other players count only when they are in
// the current player's area; with no current player none are lifted. The caller must mark
// everything in the list again.
void Mobile_AI::LiftObstacles(CharacterWorld& world, std::vector<RufkinObject*>& lifted) const
{
    Lift(world.GetAreaSuspect(world.GetCurrentArea()), lifted);
    for (int32_t i = 0; i < world.GetRedHerringCount(); ++i)
        Lift(world.GetRedHerring(i), lifted);
    for (int32_t i = 0; i < world.GetTrapComponentCount(); ++i) {
        RufkinObject* trap = world.GetTrapComponent(i);
        if (trap && trap->IsVisible())
            Lift(trap, lifted);
    }
    if (const int32_t current = world.GetCurrentPlayerIndex(); current != kNoPlayer) {
        const int32_t area = world.GetPlayerArea(current);
        for (int32_t seat = 0; seat < kNoPlayer; ++seat) {
            if (seat != current && world.GetPlayerArea(seat) == area)
                Lift(world.GetPlayer(seat), lifted);
        }
    }
}

// The mover's own footprint is not handled here; SearchPath's callers have already lifted it. The
// others are marked again whether or not a path was found.
bool Mobile_AI::SearchWithoutObstacles(CharacterWorld& world, const WalkGrid& grid, int32_t startX, int32_t startY,
                                       int32_t goalX, int32_t goalY, int32_t* outX, int32_t* outY)
{
    std::vector<RufkinObject*> lifted;
    LiftObstacles(world, lifted);

    PathFinder& finder = PathFinder::Get();
    finder.Setup(*this, startX, startY, goalX, goalY, &grid);
    const bool found = finder.Search(m_path, outX, outY);
    if (found)
        NSysLog("Player could find a path because took out traps, suspects and players\n");
    else
        NSysLog("Player couldn't find a path, even when taking traps, suspects, and players out of the map\n");

    for (RufkinObject* object : lifted)
        object->MarkFootprint();
    return found;
}

// Runs one frame of a walk: take up a new path, change waypoint on arrival, turn towards it, then
// move without overshooting. Several of these can happen in the same frame, so their order
// matters.
void Mobile_AI::Step()
{
    CharacterWorld* world = GetCharacterWorld();
    GameWorld* game = GetWorld();
    const WalkGrid* grid = game ? game->GetWalkGrid() : nullptr;
    if (!world || !grid)
        return;
    // These read the waypoint members afresh at each call, so they follow a SetWaypoint made
    // earlier in the same frame.
    const auto pixelX = [&] { return TileToPixel(m_waypointX, grid->GetOriginX()); };
    const auto pixelY = [&] { return TileToPixel(m_waypointY, grid->GetOriginY()); };
    const auto atWaypoint = [&] { return HasWaypoint() && GetX() == pixelX() && GetY() == pixelY(); };
    bool turned = false;

    // The start of a path.
    if (m_pathIndex < 0 && (!HasWaypoint() || atWaypoint())) {
        const int32_t count = m_path.GetCount();
        if (!m_path.IsReady() || count == 0) {
            DoneMoving();
            return;
        }
        // A shown walk begins at the last index, the point nearest the start: four points are
        // walked as 3, 2, 1, 0. Otherwise the character is put straight on the goal and the walk
        // ends in this frame.
        if (world->IsWalkingOn() || game->IsChaseRunning() || IsSuspect()) {
            m_pathIndex = count - 1;
            SetWaypoint(m_path.X(m_pathIndex), m_path.Y(m_pathIndex));
            turned = true;
        } else {
            SetWaypoint(m_path.X(0), m_path.Y(0));
            MoveTo(pixelX(), pixelY(), 0);
            DoneMoving();
            return;
        }
    }
    // Arrival at the waypoint: on to the next point, or the end.
    if (atWaypoint()) {
        // This also runs right after a path is taken up, so a first point on the tile where the
        // character already stands is skipped without losing a frame.
        if (m_pathIndex > 0) {
            --m_pathIndex;
            SetWaypoint(m_path.X(m_pathIndex), m_path.Y(m_pathIndex));
            turned = true;
        } else if (m_pathIndex == 0) {
            DoneMoving();
            m_pathIndex = -1;
            return;
        }
    }
    if (HasWaypoint())
        SetFacing(DirectionTo(GetX(), GetY(), pixelX(), pixelY()), turned);

    const int32_t state = GetMotionState();
    if (state != motionWalk && state != motionRun)
        return;
    int32_t dx;
    int32_t dy;
    StepVelocity(GetFacing(), state == motionWalk ? m_walkSpeed : m_runSpeed, world->GetFrameMs(), dx, dy);
    int64_t nx = int64_t{GetX()} + dx;
    int64_t ny = int64_t{GetY()} + dy;
    // A step that reaches or passes the waypoint ends on it. The part of the
    // step cut off there is carried into the next frame, so that turning at
    // waypoints costs no speed.
    const int32_t facing = GetFacing();
    // At x 90 with the waypoint at 100, a step of 15 moves 10 and carries 5. The position is still
    // the old one here; the cut-off part must be worked out before MoveTo.
    if (HasWaypoint() && facing >= 1 && facing <= 8 && HasReached(facing, nx, ny, pixelX(), pixelY())) {
        const int64_t step = std::max(Abs(dx), Abs(dy));
        nx = pixelX();
        ny = pixelY();
        m_stepRemainder += static_cast<double>(step - std::max(Abs(nx - GetX()), Abs(ny - GetY())));
    }
    MoveTo(Saturate(nx), Saturate(ny), 0);
}

// Drops the path and waypoint but leaves the motion state alone. The return value is always -1.
int32_t Mobile_AI::ClearPath()
{
    m_path.Clear();
    SetWaypoint(-1, -1);
    m_pathIndex = -1;
    m_stepRemainder = 0;
    return -1;
}

// Breaks a walk off without DoneMoving, so no arrival is handled. The path points stay, but the
// index no longer points into them.
void Mobile_AI::Stop()
{
    SetMotionState(motionIdle, true);
    SetWaypoint(-1, -1);
    m_pathIndex = -1;
    m_stepRemainder = 0;
}

// Settles the end of a walk. For a player, whether the walk-done event is raised now depends on
// the dog: while the dog is still going to its point, the player is only placed and the event is
// left to the dog's arrival.
void Mobile_AI::DoneMoving()
{
    NSysLog("*** Moblile_AI done moving\n");
    CharacterWorld* world = GetCharacterWorld();
    // The flag is read from the dog if there is one; ending a walk never
    // makes the dog.
    DogLink* dog = world ? world->CurrentDog() : nullptr;
    const bool dogGoingToPoint = dog && dog->IsGoingToPoint();
    if (IsPlayer()) {
        if (auto* steps = dynamic_cast<PlayerWalkSteps*>(this)) {
            steps->AskSuspectStep(0);
            steps->ClearArrivalFlag();
        }
        if (dogGoingToPoint) {
            // The dog is still on its way: its arrival ends the player's walk.
            MoveToFinalPoint();
        } else if (m_pointPending) {
            MoveToFinalPoint();
            Idle();
            if (world)
                world->HandleWalkDoneEvent();
        } else if (world) {
            world->HandleWalkDoneEvent();
        }
    } else if (IsDogHero() && dogGoingToPoint) {
        DogDoneAtPoint(*world, *dog);
    }
    Idle();
}

// The dog's half of a joint arrival, whichever comes first. If the player is already there, its
// m_pointPending is 0 and its arrival is completed here. If it is still walking, nothing more
// happens: the dog's flag is now clear, so the player's own DoneMoving takes the pending branch
// and raises the event itself.
void Mobile_AI::DogDoneAtPoint(CharacterWorld& world, DogLink& dog)
{
    SetMotionState(motionIdle, true);
    SetWaypoint(-1, -1);
    NSysLog("Rufkin done moving to POINT %d,%d\n", m_finalPoint.x, m_finalPoint.y);
    dog.ClearGoingToPoint();
    MoveTo(m_finalPoint.x, m_finalPoint.y, m_finalPoint.z);
    // The player got there first and waits for the dog.
    Mobile_AI* player = world.GetPlayer(world.GetCurrentPlayerIndex());
    if (player && !player->m_pointPending) {
        if (auto* steps = dynamic_cast<PlayerWalkSteps*>(player))
            steps->DoneAtPoint();
    }
}

// Paths end on tile corners; this moves the character to the exact pixel point. Clearing
// m_pointPending also tells the dog's arrival that the player is there.
void Mobile_AI::MoveToFinalPoint()
{
    NSysLog("Player done moving to POINT %d,%d\n", m_finalPoint.x, m_finalPoint.y);
    MoveTo(m_finalPoint.x, m_finalPoint.y, m_finalPoint.z);
    m_pointPending = 0;
}

// Unlike Stop, this leaves m_pathIndex as it was; Step resets it itself after a path's last point.
void Mobile_AI::Idle()
{
    NSysLog("*** Moblile_AI set to IDLE\n");
    SetMotionState(motionIdle, true);
    SetWaypoint(-1, -1);
    m_stepRemainder = 0;
}

// Copies everything Step depends on, including the fraction of a pixel left over, so that a
// resumed walk covers the same ground.
Mobile_AI::Walk Mobile_AI::CurrentWalk() const
{
    Walk walk;
    walk.position = {GetX(), GetY(), GetZ()};
    walk.facing = GetFacing();
    walk.motion = GetMotionState();
    for (int32_t i = 0; i < m_path.GetCount(); ++i)
        walk.path.push_back({m_path.X(i), m_path.Y(i)});
    walk.pathReady = m_path.IsReady();
    walk.waypointX = m_waypointX;
    walk.waypointY = m_waypointY;
    walk.pathIndex = m_pathIndex;
    walk.stepRemainder = m_stepRemainder;
    walk.visible = IsVisible();
    return walk;
}

void Mobile_AI::ResumeWalk(const Walk& walk)
{
    MoveTo(walk.position.x, walk.position.y, walk.position.z);
    m_path.Clear();
    // Appended in the stored order, goal first, so that the restored index still means the same
    // point.
    for (const GamePoint& point : walk.path)
        m_path.Append(point.x, point.y, 0);
    if (walk.pathReady)
        m_path.SetReady();
    m_waypointX = walk.waypointX;
    m_waypointY = walk.waypointY;
    m_pathIndex = walk.pathIndex;
    m_stepRemainder = walk.stepRemainder;
    SetVisible(walk.visible);
    // The animation of the motion in the facing starts again, as an
    // interrupted walk's does.
    SetFacing(walk.facing, false);
    SetMotionState(walk.motion, true);
}
