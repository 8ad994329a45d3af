/*
 * Turns a click into a walk and a pending pick, and answers what lies under a screen point or in
 * view. ClickAt converts screen to world, OrderMove decides whether the click counts, and HitTest
 * goes through the pickables until TakePick accepts one, storing it in m_pick and moving the walk
 * target to it. PickKindAt runs the same geometry for the cursor without touching m_pick, and
 * AIPickCheck sets a pick for a given object without a hit test. Screen points come in relative to
 * the window, so each test adds the camera's scroll first.
 */
#include <cstdlib>

#include "AI/GameSound.h"
#include "AI/GameUi.h"
#include "AI/Mobile_AI.h"
#include "AI/WorldChase.h"
#include "AI/WorldDog.h"
#include "AI/WorldPlayer.h"
#include "Base/GameInstance.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "World/InteractiveObject.h"
#include "World/IsoFrames.h"
#include "World/RedHerring.h"
#include "World/StationaryObject.h"
#include "World/TrapComponent.h"
#include "World/WalkGrid.h"

// Clicks on the playfield, the hit test of the pickable objects and the
// pending pick that the arrival carries out.

namespace {

// The sample of a click that picked something to walk to.
constexpr int32_t kGoSample = 0;
// Below this screen row lies the bottom bar.
constexpr int32_t kBottomBarTop = 424;
// The pick box kind of an animation frame.
constexpr int32_t kPickBoxKind = 1;
// How far beside a suspect a player stops.
constexpr int32_t kSuspectStandOff = 32;

// World pixels as projected, before the camera's scroll is taken off. The 64-bit fields keep sums
// and differences of 32-bit coordinates from overflowing.
struct ScreenPoint {
    int64_t x;
    int64_t y;
};

ScreenPoint Project(int32_t x, int32_t y, int32_t z)
{
    // World x runs right and down on the screen, y left and down, z straight up. The point (100,
    // 40, 20) lands on x = 100 - 40 = 60 and y = 140 / 2 - 20 = 50.
    return {int64_t{x} - y, (int64_t{x} + y) / 2 - z};
}

// Inside an edge, strictly: points on it are outside.
bool InsideEdge(const ScreenPoint& from, const ScreenPoint& to, const ScreenPoint& p)
{
    // The sign of the cross product tells the side. As screen y grows downwards, it is positive to
    // the right of the edge's direction, which is the inner side of an outline that runs
    // clockwise.
    return (to.x - from.x) * (p.y - from.y) > (to.y - from.y) * (p.x - from.x);
}

// The projected outline of a box of the object: the hexagon of its top and
// bottom corners seen from the front.
bool BoxHit(const IsoObject& object, const IsoBox& box, const ScreenPoint& p)
{
    const int32_t x0 = object.GetX() + box.x;
    const int32_t y0 = object.GetY() + box.y;
    const int32_t z0 = object.GetZ() + box.z;
    const int32_t x1 = x0 + box.sizeX;
    const int32_t y1 = y0 + box.sizeY;
    const int32_t z1 = z0 + box.sizeZ;
    // The corners run clockwise on the screen from the top one, as InsideEdge needs; the reverse
    // order would reject the points inside. A box with a zero size has an edge of no length, for
    // which the strict test fails, so it cannot be hit.
    const ScreenPoint hexagon[] = {Project(x0, y0, z1), Project(x1, y0, z1), Project(x1, y0, z0),
                                   Project(x1, y1, z0), Project(x0, y1, z0), Project(x0, y1, z1)};
    constexpr size_t kCorners = std::size(hexagon);
    for (size_t i = 0; i < kCorners; ++i) {
        if (!InsideEdge(hexagon[i], hexagon[(i + 1) % kCorners], p))
            return false;
    }
    return true;
}

// The first kind-1 box of the current frame, -1 when none.
int32_t FirstPickBox(const RufkinObject& object)
{
    const IsoFrames* frames = object.GetAnimation();
    // The frame may lie past the end of the animation, and the box search must not be asked about
    // such a frame.
    if (!frames || object.GetFrame() >= frames->GetFrameCount())
        return -1;
    return frames->FindBox(object.GetFrame(), kPickBoxKind);
}

// Objects whose frames carry pick boxes, or whose animation has no frames,
// are tested by those boxes alone.
bool UsesFrameBoxes(const RufkinObject& object)
{
    const IsoFrames* frames = object.GetAnimation();
    return frames && (frames->GetFrameCount() == 0 || FirstPickBox(object) >= 0);
}

template <typename Test>
bool AnyPickBox(const RufkinObject& object, Test test)
{
    const int32_t first = FirstPickBox(object);
    if (first < 0)
        return false;
    const IsoFrames& frames = *object.GetAnimation();
    const int32_t frame = object.GetFrame();
    // Expects the pick boxes of a frame to stand in one run: the loop ends at the first box of
    // another kind, and a pick box behind that is not tried.
    for (int32_t i = first; i < frames.GetBoxCount(frame) && frames.GetBox(frame, i).key == kPickBoxKind; ++i) {
        if (test(frames.GetBox(frame, i)))
            return true;
    }
    return false;
}

int32_t IndexIn(const std::vector<RufkinObject*>& list, const RufkinObject* object)
{
    // Gives the first match, or -1, which callers take as not in the list.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == object)
            return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

World::PickClass World::ClassifyPick(RufkinObject* object) const
{
    // The tests run from the special classes to the general, and the first that fits decides. The
    // index counts within the list of that kind; kinds without a list carry -1.
    if (object->IsDerivedFrom(&InteractiveObject::s_classRecord))
        return {kPickInteractive, IndexIn(m_areaLists.interactiveObjects, object)};
    if (object->IsSuspect())
        return {kPickSuspect, -1};
    if (object->IsDerivedFrom(&TrapComponent::s_classRecord)) {
        const int32_t index = IndexIn(m_pieces.trapComponents, object);
        // A component has to be visible and among the world's pieces to count as a pick; a red
        // herring below needs only its place in the list.
        return {object->IsVisible() && index >= 0 ? kPickTrapComponent : kNoPick, index};
    }
    if (object->IsDerivedFrom(&RedHerring::s_classRecord)) {
        const int32_t index = IndexIn(m_pieces.redHerrings, object);
        return {index >= 0 ? kPickRedHerring : kNoPick, index};
    }
    if (object->IsDerivedFrom(&StationaryObject::s_classRecord))
        return {static_cast<StationaryObject*>(object)->GetFirstFlag() ? kPickManhole : kPickAreaSign, -1};
    if (object->IsListed())
        return {kPickAnimated, -1};
    return {kNoPick, -1};
}

void World::ClickAt(int32_t button, int32_t screenX, int32_t screenY)
{
    const int32_t sx = screenX + m_camera.visible.left;
    const int32_t sy = screenY + m_camera.visible.top;
    // Undoes Project for the ground, z = 0. World (100, 40) projects to (60, 70), and back: (140 +
    // 60) / 2 = 100 and (140 - 60) / 2 = 40. The screen point goes along without the scroll, since
    // HitTest adds it itself.
    OrderMove(button, {screenX, screenY}, {(2 * sy + sx) / 2, (2 * sy - sx) / 2, 0});
}

void World::OrderMove(int32_t /*button*/, const GamePoint& screen, const GamePoint3& world)
{
    const int32_t seat = CurrentPlayerIndex();
    WorldPlayer* player = CurrentPlayer();
    // In a network game a click moves the player only on the machine that owns the current seat.
    if (!player || (IsNetworkGame() && seat != OwnSeat()))
        return;
    if (!CurrentPlayerIsHuman())
        return;
    if (m_window.rect.right == m_window.rect.left || m_flags.dialogOpen)
        return;
    // A click lifts the lock only once the queued actions and their sound are over and the player
    // is visible. The same click then goes on as an order, with the camera back on the player.
    if (m_flags.moveLock) {
        if (!m_actions.queue.empty() || m_actions.playingSound != QueuedAction::kNoSound ||
            !player->Object()->IsVisible())
            return;
        m_camera.followsPlayer = true;
        m_flags.moveLock = false;
    }
    GamePoint3 target = world;
    // While a chase runs it gets the click as a ground point; there is no hit test and no walk.
    if (m_chase.running) {
        if (m_chase.sequence)
            m_chase.sequence->OnClick(target.x, target.y);
        return;
    }
    if (!m_pTurnEngine || m_pTurnEngine->State() != TurnEngine::stateWaiting)
        return;
    // Has to come before the walk: a hit moves the target from the clicked ground to the object's
    // standing point, and a miss clears the pending pick, so plain walking drops an earlier one.
    HitTest(screen, target, true);
    if (!player->WalkTo(target.x, target.y))
        return;
    if (player->MotionState() != WorldPlayer::kWalking)
        player->SetMotionState(WorldPlayer::kWalking, true);
    // Sends the target as the hit test left it, not the clicked point, so the other machines get
    // the same destination.
    if (IsNetworkGame())
        player->SendMoveTo(target.x, target.y);
}

bool World::IsPickTried(const RufkinObject* object) const
{
    if (!object || !object->IsVisible() || !object->IsSelectable() || !IsInView(*object))
        return false;
    if (!object->IsDerivedFrom(&InteractiveObject::s_classRecord))
        return true;
    // An interactive object can be picked only where its spot is seeded; its index in the area's
    // list is the number of that spot.
    return IsSpotSeeded(IndexIn(m_areaLists.interactiveObjects, object));
}

bool World::HitTest(const GamePoint& screen, GamePoint3& target, bool click)
{
    const ScreenPoint p{int64_t{screen.x} + m_camera.visible.left, int64_t{screen.y} + m_camera.visible.top};
    for (size_t i = 0; i < m_areaLists.pickables.size(); ++i) {
        RufkinObject* object = m_areaLists.pickables[i];
        if (!IsPickTried(object))
            continue;
        if (UsesFrameBoxes(*object)) {
            // A miss on the frame boxes does not fall back to the object's overall box, and an
            // object that cannot be classified lets the search go on to those behind it.
            if (HitTestBoxes(screen, target, click, static_cast<int32_t>(i)))
                return true;
            continue;
        }
        if (BoxHit(*object, object->GetBox(), p) && TakePick(object, target, click, false))
            return true;
    }
    ClearPendingPick();
    return false;
}

bool World::HitTestBoxes(const GamePoint& screen, GamePoint3& target, bool click, int32_t index)
{
    const std::vector<RufkinObject*>& pickables = m_areaLists.pickables;
    if (index < 0 || static_cast<size_t>(index) >= pickables.size() || !pickables[static_cast<size_t>(index)])
        return false;
    RufkinObject* object = pickables[static_cast<size_t>(index)];
    const ScreenPoint p{int64_t{screen.x} + m_camera.visible.left, int64_t{screen.y} + m_camera.visible.top};
    if (!AnyPickBox(*object, [&](const IsoBox& box) { return BoxHit(*object, box, p); }))
        return false;
    // A second component is not taken on the way to the first.
    if (m_pick.kind == kPickTrapComponent && ClassifyPick(object).kind == kPickTrapComponent)
        return false;
    return TakePick(object, target, click, true);
}

bool World::TakePick(RufkinObject* object, GamePoint3& target, bool click, bool byBoxes)
{
    const PickClass pick = ClassifyPick(object);
    if (pick.kind == kNoPick)
        return false;
    WorldPlayer* player = CurrentPlayer();
    // From here the pick is pending. The walk target starts as the object's own position and is
    // replaced below for suspects and for a manhole approached by a player.
    m_pick = {pick.kind, pick.index, object};
    target = {object->GetX(), object->GetY(), object->GetZ()};
    bool sample = true;
    switch (pick.kind) {
    case kPickSuspect:
        target = SuspectStandPoint(*object);
        sample = false;
        break;
    case kPickTrapComponent:
    case kPickRedHerring:
        sample = false;
        break;
    case kPickManhole:
        if (player) {
            const WorldPlayer::ManholeApproach approach = player->ManholeApproachPoint(*object);
            target = {approach.x, approach.y, 0};
            player->SetGoingToManhole(target.x, target.y);
        }
        // Only a hit by frame boxes sends the dog along; a hit on the plain box moves the player
        // alone.
        if (byBoxes)
            SendToManhole(target);
        break;
    default:
        break;
    }
    // Suspects, trap components and red herrings stay silent here, and so does a hit test that is
    // not a click.
    if (sample && click)
        m_services.sound.PlaySample(kGoSample);
    return true;
}

GamePoint3 World::SuspectStandPoint(const RufkinObject& suspect) const
{
    static constexpr GamePoint kOffsets[] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    WorldPlayer* player = CurrentPlayer();
    const int32_t direction = player ? DirectionBetween(*player->Object(), suspect) : 2;
    // Directions count from 1 to 8, hence the - 1; a value outside that would read past the table.
    // For a suspect at (320, 320), direction 1 gives (288, 320) and 3 gives (320, 352). Without a
    // player direction 2 is used, giving (288, 352).
    const GamePoint offset = kOffsets[static_cast<size_t>(direction - 1)];
    return {suspect.GetX() + offset.x * kSuspectStandOff, suspect.GetY() + offset.y * kSuspectStandOff, 0};
}

void World::SendToManhole(const GamePoint3& target)
{
    NSysLog("Picked Manhole\n");
    NSysLog("Player going to POINT %d,%d\n", target.x, target.y);
    NSysLog("Player going to TILE  %d,%d\n", target.x / WalkGrid::kTileSize - m_WalkGrid.GetOriginX(),
            target.y / WalkGrid::kTileSize - m_WalkGrid.GetOriginY());
    SendDogToManhole();
}

void World::SendDogToManhole()
{
    // The dog goes along only if it belongs to the player whose turn it is.
    if (CurrentPlayerIndex() != m_turn.dogOwner)
        return;
    WorldDog* dog = Dog();
    Mobile_AI* mover = dog ? dog->Mobile() : nullptr;
    if (!mover)
        return;
    // Begins as the dog's own position, which stays the goal where ManholeApproachPoint changes
    // nothing.
    GamePoint3 point{mover->GetX(), mover->GetY(), 0};
    dog->ManholeApproachPoint(point);
    const int32_t tileX = point.x / WalkGrid::kTileSize - m_WalkGrid.GetOriginX();
    const int32_t tileY = point.y / WalkGrid::kTileSize - m_WalkGrid.GetOriginY();
    NSysLog("Rufkin going to POINT %d,%d\n", point.x, point.y);
    NSysLog("Rufkin going to TILE %d,%d\n", tileX, tileY);
    // The old path goes first, then the new goal is set. The follow tile must be set before the
    // planning call, which works from it, and walking starts last.
    mover->ClearPath();
    mover->SetFinalPoint({point.x, point.y, 0});
    dog->SetGoingToPoint(true);
    dog->SetFollowTile(tileX, tileY);
    dog->PlanPathToFollowTile();
    NSysLog("Rufkin going to POINT (2nd Check) %d,%d\n", mover->GetFinalPoint().x, mover->GetFinalPoint().y);
    mover->SetMotionState(Base_AI::motionWalk, true);
}

int32_t World::PickKindAt(const GamePoint& screen)
{
    // The bottom bar and open dialogs cover the playfield, so nothing beneath them counts. Row 423
    // is the last that is tested.
    if (screen.y >= kBottomBarTop || m_flags.dialogOpen || m_services.ui.DialogCurrent())
        return kNoPick;
    const ScreenPoint p{int64_t{screen.x} + m_camera.visible.left, int64_t{screen.y} + m_camera.visible.top};
    for (RufkinObject* object : m_areaLists.pickables) {
        if (!IsPickTried(object))
            continue;
        const bool hit = UsesFrameBoxes(*object)
                             ? AnyPickBox(*object, [&](const IsoBox& box) { return BoxHit(*object, box, p); })
                             : BoxHit(*object, object->GetBox(), p);
        const PickClass pick = hit ? ClassifyPick(object) : PickClass{kNoPick, -1};
        // An object that is hit but has no kind does not block the ones after it in the list.
        if (pick.kind == kNoPick)
            continue;
        if (pick.kind == kPickInteractive) {
            const SeededSpot spot = m_AreaSeeding.Spot(CurrentPlayerIndex(), m_area.current, pick.index);
            // The cursor tells what the current player's seat has seen: unless the spot's dynamic
            // value is 1 it shows as unopened, and its kind is not given away.
            if (spot.dynamic != 1)
                return kCursorUnopened;
            return spot.kind == SeededSpot::kindClue ? kCursorOpenedClue : kCursorOpenedOther;
        }
        if (pick.kind == kPickTrapComponent) {
            const int32_t id = static_cast<TrapComponent*>(object)->GetId();
            // Every third id is a rare piece: 6 gives the rare cursor, 7 and 8 the common one.
            return id % 3 == 0 ? kCursorRarePiece : kCursorCommonPiece;
        }
        return pick.kind;
    }
    return kNoPick;
}

bool World::AIPickCheck(RufkinObject* object)
{
    const int32_t seat = CurrentPlayerIndex();
    // In a timed network game the deciding machine posts the player's remaining time first, even
    // if the check then finds no pick.
    if (m_services.setup.GetVariant() == GameInstance::variantMultiTimed && DecidesFor(seat) && IsNetworkGame()) {
        if (WorldPlayer* player = CurrentPlayer())
            PostEvent({GameEvent::typePlayerTime, player->TimeLeft()}, false);
    }
    for (RufkinObject* candidate : m_areaLists.pickables) {
        // The walk through the list confirms that the object is a pickable of this area. Unlike
        // IsPickTried, this asks neither whether it is in view nor whether its spot is seeded.
        if (!object || candidate != object || !object->IsVisible() || !object->IsSelectable())
            continue;
        const PickClass pick = ClassifyPick(object);
        if (pick.kind == kNoPick)
            continue;
        // A suspect's pick carries a null object, so whoever reads the pick must go by its kind
        // there.
        m_pick = {pick.kind, pick.index, pick.kind == kPickSuspect ? nullptr : object};
        return true;
    }
    ClearPendingPick();
    return false;
}

namespace {

// Edges included.
bool Meets(const PlatRect& a, const PlatRect& b) noexcept
{
    // Rectangles that merely touch count as meeting: one that ends at x = 100 meets one that
    // starts at 100 if their rows meet too.
    return a.right >= b.left && a.bottom >= b.top && b.right >= a.left && b.bottom >= a.top;
}

}  // namespace

// An object is in view when its screen rectangle meets the visible part of
// the world.
bool World::IsInView(const RufkinObject& object) const
{
    return Meets(object.GetScreenRect(), m_camera.visible);
}

// The playfield as it shows the current player once the camera follows it,
// whatever this machine's window or camera does now: the rules' answer may
// not depend on what a machine shows.
bool World::IsOnPlayerScreen(const RufkinObject& object) const
{
    WorldPlayer* player = CurrentPlayer();
    // Without a player object there is no view to work out, and the answer is no.
    const RufkinObject* followed = player ? player->Object() : nullptr;
    if (!followed)
        return false;
    const GamePoint origin = FollowOrigin(followed, kDefaultViewWidth, kDefaultViewHeight);
    return Meets(object.GetScreenRect(),
                 {origin.x, origin.y, origin.x + kDefaultViewWidth, origin.y + kDefaultViewHeight});
}
