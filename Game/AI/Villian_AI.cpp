/*
 * Plays the villain's performances one action at a time. AppearAt puts it beside an object and
 * queues actions; Update takes the next one whenever none is current, sets its motion and waits
 * for the animation to end. Vanishing takes it back to its return point, and an empty queue hides
 * it. The catch and the chase circuit are actions as well, but Update does not end them by their
 * animation.
 */
#include "AI/Villian_AI.h"

#include <array>

#include "AI/BesideTiles.h"
#include "AI/CharacterWorld.h"
#include "AI/ChaseCircuit.h"
#include "AI/GameSettings.h"
#include "AI/GameUi.h"
#include "Base/DialogIds.h"
#include "Sys/NSysLog.h"
#include "World/GameWorld.h"

namespace {

using Offset = BesideTiles::Offset;
// Where the phantom shows up around an object's tile, in order of preference.
constexpr std::array<Offset, 8> kAroundObject{{
    {1, 1},
    {-1, 1},
    {1, -1},
    {0, -1},
    {-1, 0},
    {1, 0},
    {0, 1},
    {-1, -1},
}};
// The phantom's performance once it stands beside the object.
constexpr std::array<int32_t, 4> kPhantomActions{Villian_AI::actionAppear, Villian_AI::actionStand,
                                                 Villian_AI::actionStand, Villian_AI::actionVanish};

constexpr int32_t kMotionAppear = 4;
constexpr int32_t kMotionVanish = 5;
constexpr int32_t kMotionCatch = 6;

}  // namespace

// Standing has no motion of its own and falls to idle, as does an action not listed here.
int32_t Villian_AI::ActionMotion(int32_t action) noexcept
{
    switch (action) {
    case actionVanish:
        return kMotionVanish;
    case actionAppear:
        return kMotionAppear;
    case actionWalk:
        return motionWalk;
    case actionRun:
        return motionRun;
    default:
        return motionIdle;
    }
}

// Without a world the tiles are built on a null grid.
GridTiles Villian_AI::Tiles() const
{
    GameWorld* world = GetWorld();
    return GridTiles(world ? world->GetWalkGrid() : nullptr);
}

void Villian_AI::OnAddedToWorld()
{
    if (CharacterWorld* world = GetCharacterWorld())
        world->SetVillain(this);
    Mobile_AI::OnAddedToWorld();
}

void Villian_AI::OnFrameChanged()
{
    Mobile_AI::OnFrameChanged();
    m_actionEnd.OnFrameChanged(*this);
}

void Villian_AI::Update()
{
    // While hidden nothing advances, not even the queue, so a performance needs the villain
    // visible; AppearAt sees to that.
    if (!IsVisible())
        return;
    Mobile_AI::Update();
    switch (m_currentAction) {
    case actionNone:
        if (!m_actionList.IsEmpty()) {
            const int32_t next = m_actionList[0];
            m_actionList.RemoveAt(0);
            BeginAction(next);
            // Leaves before the lines below, which would hide the villain although an action has
            // just begun. Its motion is set on the next update.
            break;
        }
        if (GetMotionState() != motionIdle)
            SetMotionState(motionIdle, true);
        RufkinObject::SetVisible(false);
        break;
    case actionVanish:
    case actionAppear:
    case actionStand:
    case actionWalk:
    case actionRun: {
        const int32_t motion = ActionMotion(m_currentAction);
        if (GetMotionState() != motion) {
            // What the previous animation showed in this frame's step is no
            // end of the new one.
            m_actionEnd.Arm();
            SetMotionState(motion, true);
        }
        if (m_currentAction == actionVanish) {
            if (CharacterWorld* world = GetCharacterWorld())
                OfferPhantomHelp(*world);
        }
        CheckActionEnd();
        break;
    }
    case actionCatch:
        // The motion doubles as a mark that the catch has begun, so the villain is placed beside
        // the player once and not on each frame.
        if (GetMotionState() != kMotionCatch) {
            SetMotionState(kMotionCatch, true);
            CatchBesidePlayer();
        }
        break;
    case actionChaseCircuit:
        RunChaseCircuit();
        break;
    default:
        break;
    }
}

// Called on each frame of the vanishing. An open dialog only puts the hint off to a later frame,
// and a topic already shown is not offered again.
void Villian_AI::OfferPhantomHelp(CharacterWorld& world)
{
    GameUi& ui = world.Ui();
    if (world.Settings().HelpHints() && world.CurrentPlayerIsHuman() && !ui.DialogCurrent() &&
        !ui.WasHelpTopicShown(DialogIds::MopsaHelpDlg::kPhantomTopic))
        ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kPhantomTopic);
}

void Villian_AI::CheckActionEnd()
{
    if (!m_actionEnd.HasEnded(*this, "Villian_AI"))
        return;
    // Only the end of vanishing moves it home; appearing and standing leave it in place for the
    // next queued action.
    if (m_currentAction == actionVanish)
        ReturnHome();
    m_currentAction = actionNone;
}

void Villian_AI::ReturnHome()
{
    MoveTo(GetReturnX(), GetReturnY(), 0);
    // Idle, with no path index and no waypoint.
    Stop();
    m_currentAction = actionNone;
}

void Villian_AI::Hide()
{
    // With no action under way it stands at its place already (a new
    // villain has none to go back to).
    const bool away = m_currentAction != actionNone || !m_actionList.IsEmpty();
    // The list may be emptied only after away is worked out, since queued actions count as being
    // away from home.
    m_actionList.RemoveAll();
    if (away)
        ReturnHome();
    RufkinObject::SetVisible(false);
}

// Shows the phantom at most once in a row for the same area: the area is remembered at the end,
// and a call with the current player still there does nothing.
void Villian_AI::AppearAt(RufkinObject* object)
{
    CharacterWorld* world = GetCharacterWorld();
    if (!object || !world)
        return;
    CharacterWorld::GameMemory& memory = world->Memory();
    const int32_t area = world->GetPlayerArea(world->GetCurrentPlayerIndex());
    if (area == memory.lastPhantomArea)
        return;
    // Taken before the move, as this is the place ReturnHome goes back to.
    SetReturnPoint(GetX(), GetY());

    const GridTiles tiles = Tiles();
    const int32_t x = tiles.TileX(object->GetX());
    const int32_t y = tiles.TileY(object->GetY());
    // Its own mark at its place must not keep it from a tile there.
    UnmarkFootprint();
    // The first free tile wins. For an object on tile (5, 5) with (6, 6) blocked, the next try is
    // (4, 6). If all eight are blocked, it stands on the first one regardless.
    Offset chosen = kAroundObject[0];
    for (const Offset& offset : kAroundObject) {
        if (!IsFootprintBlocked(x + offset.dx, y + offset.dy)) {
            chosen = offset;
            break;
        }
    }
    MoveTo(tiles.PixelX(x + chosen.dx), tiles.PixelY(y + chosen.dy), 0);
    RufkinObject::SetVisible(true);
    for (const int32_t action : kPhantomActions)
        m_actionList.Add(action);
    memory.lastPhantomArea = area;
}

void Villian_AI::CatchBesidePlayer()
{
    CharacterWorld* world = GetCharacterWorld();
    Mobile_AI* player = world ? world->GetPlayer(world->GetCurrentPlayerIndex()) : nullptr;
    if (!player || !player->GetOwner()) {
        NSysLog("Villian_AI: no current player to catch; the catch holds where it stands\n");
        return;
    }
    const GridTiles tiles = Tiles();
    const WalkGrid* grid = GetWorld()->GetWalkGrid();
    const int32_t px = tiles.TileX(player->GetX());
    const int32_t py = tiles.TileY(player->GetY());
    // Its own tile is the starting value and stays in force when the player has no usable facing.
    int32_t vx = TileX();
    int32_t vy = TileY();
    // Its own mark must not keep it from a tile beside the player.
    UnmarkFootprint();
    if (const int32_t facing = player->GetFacing(); BesideTiles::HasFacing(facing)) {
        bool found = false;
        // Tiles outside the grid count as blocked.
        for (const BesideTiles::Offset& offset : BesideTiles::For(facing)) {
            if (grid && !grid->IsBlocked(px + offset.dx, py + offset.dy)) {
                vx = px + offset.dx;
                vy = py + offset.dy;
                found = true;
                break;
            }
        }
        // Also reached when there is no grid, since no tile can then be found free above.
        if (!found) {
            const GamePoint point = world->NearestFreeTile(*this, player->GetX(), player->GetY());
            vx = tiles.TileX(point.x);
            vy = tiles.TileY(point.y);
        }
    }
    // On the player's own tile neither has a way to face.
    if (const int32_t direction = DirectionTo(vx, vy, px, py); direction != 0) {
        // Each is turned towards the other, using the villain's new tile although it moves there
        // only below.
        SetFacing(direction, true);
        player->SetFacing(DirectionTo(px, py, vx, vy), true);
    }
    MoveTo(tiles.PixelX(vx), tiles.PixelY(vy), 0);
}

void Villian_AI::RunChaseCircuit()
{
    CharacterWorld* world = GetCharacterWorld();
    if (!world)
        return;
    // The same circuit as the players', on a leg of its own.
    int32_t& leg = world->Memory().villainCircuitLeg;
    // Not running yet means the chase is just starting, so a leg left from an earlier one is
    // dropped.
    if (GetMotionState() != motionRun)
        leg = 0;
    // Kept before Step is called, because leg may have changed by the time it is needed.
    const bool first = leg == 0;
    const GamePoint centre = world->ChaseCentre();
    const ChaseCircuit::Walk walk = ChaseCircuit::Step(leg, GetX(), GetY(), centre.x, centre.y);
    // The running motion starts only once the first path is found. If that search fails, the
    // motion stays as it was, so the next update sets leg to 0 and tries again.
    if (walk.start && WalkTo({walk.x, walk.y, 0}, nullptr, nullptr, false) && first && GetMotionState() != motionRun)
        SetMotionState(motionRun, true);
}
