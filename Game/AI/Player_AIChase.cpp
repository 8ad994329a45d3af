/*
 * Runs the player's side of a villain chase, from the circuit to the catch or the getaway, and
 * picks a help hint for a human player from what stands nearby. The chase methods expect to be
 * called again while the goal stands, and they read the motion state to tell a first call from a
 * later one, so the order in which path, goal and motion are set matters. StartGetaway plans the
 * run, GetAway watches for arrival, and EndGetaway closes it.
 */
#include <cstdlib>

#include "AI/CharacterWorld.h"
#include "AI/ChaseCircuit.h"
#include "AI/GameEvent.h"
#include "AI/GameSettings.h"
#include "AI/GameUi.h"
#include "AI/PlayerGameView.h"
#include "AI/Player_AI.h"
#include "AI/SeedingView.h"
#include "AI/TurnState.h"
#include "AI/WorldChase.h"
#include "AI/WorldDog.h"
#include "AI/WorldVillain.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Sys/NSysLog.h"
#include "World/ApproxDistance.h"
#include "World/WalkGrid.h"

// The goals of the villain's chase, and the help hints for what a human
// player stands near.

namespace {

constexpr int32_t kGoalChaseRun = 20;
// The players' caught animation.
constexpr int32_t kMotionCaught = 7;

// Help topics for what stands near a human player.
// Nearer than this many pixels (the manhole: at most this many).
constexpr int64_t kNear = 76;
constexpr int64_t kManholeNear = 75;

}  // namespace

// The first call sets up the catch; later calls wait for the animation's last frame and then end
// the chase. Only the caught motion tells the two apart, so a caller must not set it beforehand.
void Player_AI::GetCaught()
{
    PlayerGameView* world = Controller();
    if (!world)
        return;
    WorldVillain* villain = world->Villain();
    WorldDog* dog = world->DogOwner() == world->GetCurrentPlayerIndex() ? world->Dog() : nullptr;
    if (GetMotionState() != kMotionCaught) {
        if (villain) {
            villain->SetVisible(true);
            villain->SetCurrentAction(WorldVillain::kActionCatch);
        }
        // Putting a person back at the chase's start clears the path and
        // with it the goal: the goal is set after, or nothing would wait out
        // the animation and the chase, and the turn, would never end.
        ReturnToChaseStart();
        m_goal = WorldPlayer::kGoalGetCaught;
        SetMotionState(kMotionCaught, true);
        world->SetCameraFollowsPlayer(true);
        if (dog && dog->Mobile()) {
            dog->SetFollowTarget(this);
            dog->Mobile()->SetMotionState(kMotionCaught, true);
        }
        return;
    }
    if (!FidgetTimer::ShowsLastFrame(*this))
        return;
    if (villain) {
        villain->SetVisible(false);
        villain->ReturnHome();
    }
    world->SetChaseRunning(false);
    m_goal = WorldPlayer::kGoalNone;
    // Play goes on here with no turn lost, so the player has to leave the caught motion. Still in
    // it, the next catch would take its first call for a later one and skip the setup.
    if (world->Setup().GetVariant() == GameInstance::variantExplore) {
        SetMotionState(motionIdle, true);
        if (dog && dog->Mobile())
            dog->Mobile()->SetMotionState(motionIdle, true);
    } else if (TurnState* engine = world->Engine()) {
        engine->LoseNextTurn();
    }
}

void Player_AI::ChaseRun()
{
    CharacterWorld* world = GetCharacterWorld();
    if (!world)
        return;
    int32_t& leg = world->Memory().playersCircuitLeg;
    // A player who is not running yet is starting a chase, so a leg left from an earlier one is
    // discarded.
    if (GetMotionState() != motionRun)
        leg = 0;
    const bool first = leg == 0;
    const GamePoint centre = world->ChaseCentre();
    const ChaseCircuit::Walk walk = ChaseCircuit::Step(leg, GetX(), GetY(), centre.x, centre.y);
    if (!walk.start)
        return;
    m_goal = kGoalChaseRun;
    // Running starts only once the first leg has a path. If that path fails, the motion stays as
    // it was, and the next call begins again at leg 0.
    if (WalkTo(GamePoint3{walk.x, walk.y, 0}, nullptr, nullptr, true) && first && GetMotionState() != motionRun)
        SetMotionState(motionRun, true);
}

bool Player_AI::ShowProximityHint()
{
    PlayerGameView* world = Controller();
    const TurnState* engine = world ? world->Engine() : nullptr;
    if (!world || m_brain || !engine || engine->State() != TurnState::stateWaiting || !world->Settings().HelpHints())
        return false;
    const auto near = [this](const RufkinObject* object, int64_t limit) {
        return object && ApproxDistance(GetX(), GetY(), object->GetX(), object->GetY()) < limit;
    };
    int32_t topic = 0;
    if (near(world->GetAreaSuspect(world->GetCurrentArea()), kNear))
        topic = DialogIds::MopsaHelpDlg::kSuspectTopic;
    for (int32_t i = 0; topic == 0 && i < world->GetTrapComponentCount(); ++i) {
        const RufkinObject* component = world->GetTrapComponent(i);
        if (component && component->IsVisible() && near(component, kNear))
            topic = DialogIds::MopsaHelpDlg::kTrapComponentTopic;
    }
    // The test is strictly less than, so one is added to the limit: a distance of exactly 75 still
    // counts, and 76 does not.
    if (topic == 0 && near(world->Manhole(), kManholeNear + 1))
        topic = DialogIds::MopsaHelpDlg::kManholeTopic;
    for (int32_t area = 0; topic == 0 && area < kAreas; ++area) {
        if (near(world->AreaSignFor(area), kNear))
            topic = DialogIds::MopsaHelpDlg::kAreaSignTopic;
    }
    const std::vector<RufkinObject*>& objects = world->InteractiveObjects();
    for (size_t i = 0; topic == 0 && i < objects.size(); ++i) {
        // The index serves both lists, so the interactive objects must stand in the same order as
        // the seeded spots.
        if (world->IsSpotSeeded(static_cast<int32_t>(i)) && near(objects[i], kNear))
            topic = DialogIds::MopsaHelpDlg::kSeededObjectTopic;
    }
    GameUi& ui = world->Ui();
    // Only the first match counts. Beside a suspect whose topic was already shown, a trap piece
    // just as near brings up no hint of its own.
    if (topic == 0 || ui.WasHelpTopicShown(topic))
        return false;
    ui.ShowHelpTopic(topic);
    return true;
}

void Player_AI::GetAway()
{
    PlayerGameView* world = Controller();
    if (!world)
        return;
    if (GetMotionState() != motionRun) {
        StartGetaway(*world);
        return;
    }
    const WalkGrid* grid = world->GetWalkGrid();
    const int32_t goalX = m_getawayPoint.x / WalkGrid::kTileSize - grid->GetOriginX();
    const int32_t goalY = m_getawayPoint.y / WalkGrid::kTileSize - grid->GetOriginY();
    // One tile off on either axis, or on both, counts as arrival: for a goal tile of (10, 4), the
    // player is there at (9, 5) but not at (8, 4).
    if (std::abs(TileX() - goalX) <= 1 && std::abs(TileY() - goalY) <= 1) {
        EndGetaway(*world);
        ClearPath();
        SetMotionState(motionIdle, true);
        WorldDog* dog = world->DogOwner() == world->GetCurrentPlayerIndex() ? world->Dog() : nullptr;
        if (dog && dog->Mobile())
            dog->Mobile()->SetMotionState(motionIdle, true);
        if (TurnState* engine = world->Engine()) {
            // The engine may answer the request with another state. The next area is set, and the
            // turn ended, only when the answer is the area change itself.
            if (engine->SetState(TurnState::stateAreaChangeRequest) == TurnState::stateAreaChange) {
                world->SetPendingAndNextArea(m_getawayArea);
                if (world->Setup().GetVariant() != GameInstance::variantExplore)
                    engine->SetState(TurnState::stateTurnEnd);
            }
        }
        return;
    }
    // Close to the exit the camera stays put and lets the player run out.
    if (ApproxDistance(GetX(), GetY(), m_getawayPoint.x, m_getawayPoint.y) < 600 && world->CameraFollowsPlayer()) {
        // Clearing the flag makes the test above fail on later calls, so the fixed point is taken
        // once, where the player is now.
        world->SetCameraFollowsPlayer(false);
        world->SetCameraFixedPoint(GetX(), GetY());
    }
}

void Player_AI::StartGetaway(PlayerGameView& world)
{
    m_goal = WorldPlayer::kGoalGotAway;
    // Only the side that decides for the current player draws the area, and in a network game it
    // posts the result. Any other side uses m_getawayArea as it already stands.
    if (world.DecidesFor(world.GetCurrentPlayerIndex())) {
        m_getawayArea = world.Seeding().RandomNeighbourOfPlayer(m_slot, false);
        if (world.IsNetworkGame()) {
            NSysLog("Sending out packet of our getaway from villain to %d\n", m_getawayArea);
            world.PostEvent({GameEvent::typePhantomResult, 1, m_getawayArea}, false);
        }
    }
    world.SetCameraFollowsPlayer(true);
    GamePoint exit;
    WorldChase* chase = world.Chase();
    if (!chase || !chase->ExitTo(m_getawayArea, exit)) {
        m_getawayArea = kNoArea;
        EndGetaway(world);
        return;
    }
    const WalkGrid* grid = world.GetWalkGrid();
    const int32_t exitX = exit.x / WalkGrid::kTileSize - grid->GetOriginX();
    const int32_t exitY = exit.y / WalkGrid::kTileSize - grid->GetOriginY();
    // These start as the exit's tile, and WalkTo may change them to the tile where its path really
    // ends, so everything below uses them.
    int32_t outX = exitX;
    int32_t outY = exitY;
    if (!WalkTo(GamePoint3{exit.x, exit.y, 0}, &outX, &outY, true)) {
        EndGetaway(world);
        return;
    }
    if (outX != exitX || outY != exitY)
        NSysLog("Couldn't find path all the way to exit tile in chase sequence -- adjusting\n");
    SetMotionState(motionRun, false);
    // This reverses the division made in GetAway. With a grid origin of 5 and an end tile of 12,
    // the point is 17 tiles along, which GetAway turns back into 17 - 5 = 12.
    m_getawayPoint = {(outX + grid->GetOriginX()) * WalkGrid::kTileSize,
                      (outY + grid->GetOriginY()) * WalkGrid::kTileSize, 0};
    if (world.DogOwner() != world.GetCurrentPlayerIndex())
        return;
    WorldDog* dog = world.Dog();
    Mobile_AI* mover = dog ? dog->Mobile() : nullptr;
    if (!mover)
        return;
    dog->SetFollowTarget(this);
    mover->SetVisible(true);
    mover->ClearPath();
    dog->SetFollowTile(outX, outY);
    dog->PlanPathToFollowTile();
    mover->SetMotionState(motionRun, true);
}

void Player_AI::EndGetaway(PlayerGameView& world)
{
    m_goal = WorldPlayer::kGoalNone;
    world.SetCameraFollowsPlayer(false);
    // The chase is over once the player is away, as it is once a player is
    // caught: left running, it would hold the chase state (a getaway without
    // an exit never left it) and change how every later walk ends.
    world.SetChaseRunning(false);
}
