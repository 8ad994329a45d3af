/*
 * Carries the current player, and the dog if that player has it, down a manhole and out again in
 * another area. HandleManholePick takes the payment, settles the destination, queues the descent
 * and posts the pick; RunManholeArrival later queues the way up and places the party. Both fill
 * the action queue for playback, but change positions, flags and turn state at once, so the order
 * of queued actions and direct calls matters. The destination is drawn on the machine that decides
 * for the seat and taken from the network elsewhere.
 */
#include <array>

#include "AI/Mobile_AI.h"
#include "AI/WorldDog.h"
#include "AI/WorldPlayer.h"
#include "Base/GameInstance.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"

// The trip down a manhole to a random other area, and the way up in the
// area it led to.

namespace {

// Player and dog voice lines.
constexpr int32_t kVoiceManholeDown = 11;
constexpr int32_t kVoiceManholeUp = 12;
// The manhole's animations as the party comes out: with the dog still below,
// and closed.
constexpr int32_t kManholeOpenForDog = 154;
constexpr int32_t kManholeClosed = 0;
constexpr int32_t kDogStanding = 4;
constexpr int32_t kDogFacing = 4;
// A character's standing animation is its facing (1-8).
constexpr int32_t kStandingFirst = 1;

// The facing in which each character stands on arrival.
constexpr std::array<int32_t, 4> kArrivalFacing = {8, 6, 4, 8};

}  // namespace

void World::HandleManholePick()
{
    WorldPlayer* player = CurrentPlayer();
    const int32_t seat = CurrentPlayerIndex();
    if (!player || !m_pTurnEngine) {
        ClearPendingPick();
        return;
    }
    // Payment comes before the check of the picked object. A failed payment stops the trip only
    // where this machine decides for the seat; elsewhere the pick is carried on.
    const bool paid = m_pTurnEngine->PayPassage(true);
    if (!paid && DecidesFor(seat)) {
        RefusePassage();
        return;
    }
    if (!m_pick.object || m_pick.object != m_areaLists.manhole) {
        NSysLog("ERROR: m_pPickedObject != m_pManhole in HandleManholePick\n");
        ClearPendingPick();
        return;
    }
    RufkinObject* manhole = m_areaLists.manhole;
    int32_t destination = kNoArea;
    // If the engine does not enter the area change, the destination stays kNoArea and nothing is
    // queued, yet the pick is still posted and the move lock still set.
    if (m_pTurnEngine->SetState(TurnEngine::stateAreaChange) == TurnEngine::stateAreaChange) {
        destination = ManholeDestination(seat);
        if (IsArea(destination)) {
            m_turn.nextArea = destination;
            m_turn.pendingArea = destination;
            player->SetCameByManhole(true);
            QueueManholeDescent(*player, *manhole);
        }
    }
    m_pTurnEngine->CheckBudget();
    // The spent flag is read after CheckBudget and before ForceBudgetSpent, so the event tells how
    // the budget stood before it was forced.
    OwnerPosts({GameEvent::typeManholePick, destination, BudgetSpent() ? 1 : 0});
    ForceBudgetSpent();
    ClearPendingPick();
    // The lock stays until OrderMove gets a click with the action queue empty, no sound playing
    // and the player visible.
    m_flags.moveLock = true;
}

int32_t World::ManholeDestination(int32_t seat)
{
    // Holds the areas except the current one. Were kAreas 4 and the current area 1, it would hold
    // 0, 2, 3, and a draw of 1 would give area 2.
    std::array<int32_t, kAreas - 1> others{};
    size_t next = 0;
    for (int32_t area = 0; area < kAreas; ++area) {
        // The bound on next matters when the current area is not a valid number: then no area is
        // skipped and the last would not fit.
        if (area != m_area.current && next < others.size())
            others[next++] = area;
    }
    // A machine that does not decide makes no draw; it accepts the sent area only if it is valid
    // and differs from the current one.
    if (!DecidesFor(seat)) {
        const int32_t area = m_turn.sent.manholeArea;
        if (!IsArea(area) || area == m_area.current) {
            NSysLog("NET ERROR: manhole area %d from network is not another area\n", area);
            return kNoArea;
        }
        NSysLog("Area to go to, set from network, for manhole is %s\n", AreaName(area));
        return area;
    }
    const int32_t area = others[Random().Draw(static_cast<uint32_t>(others.size()))];
    NSysLog("Local manhole area to go to set to %s\n", AreaName(area));
    return area;
}

void World::QueueManholeDescent(WorldPlayer& player, RufkinObject& manhole)
{
    RufkinObject* playerObject = player.Object();
    QueuePlayerVoice(kVoiceManholeDown, 0);
    // The manhole is hidden for the whole descent and shown again by the last action queued.
    QueueVisibility(QueuedAction::typeHide, &manhole);
    QueueAnimation(playerObject, player.ManholeApproachPoint(manhole).entryAnimation);
    if (WorldDog* dog = OwnedDog()) {
        QueueDogVoice(kVoiceManholeDown);
        QueueVisibility(QueuedAction::typeHide, playerObject);
        GamePoint3 approach;
        // The point is not used here. The call is made because it chooses the animation that
        // GetManholeDownAnimation then returns.
        dog->ManholeApproachPoint(approach);
        QueueAnimation(dog->Object(), dog->GetManholeDownAnimation());
        QueueVisibility(QueuedAction::typeHide, dog->Object());
    }
    // With a dog the player was already hidden before the dog's animation; without one this is the
    // hide that ends the player's part.
    QueueVisibility(QueuedAction::typeHide, playerObject);
    QueueVisibility(QueuedAction::typeShow, &manhole);
}

// An area without a manhole queues nothing on it and places nobody: the
// player keeps the placement that the area's set-up gave it.
void World::RunManholeArrival()
{
    WorldPlayer* player = CurrentPlayer();
    if (!player)
        return;
    RufkinObject* playerObject = player->Object();
    RufkinObject* manhole = m_areaLists.manhole;
    Mobile_AI* mover = player->Mobile();
    const auto slot = static_cast<size_t>(player->Slot());
    // A slot past the table, including a negative one turned huge by the cast, takes the first
    // entry, facing 8.
    const int32_t facing = slot < kArrivalFacing.size() ? kArrivalFacing[slot] : kArrivalFacing[0];

    QueueVisibility(QueuedAction::typeHide, manhole);
    QueueVisibility(QueuedAction::typeShow, playerObject);
    WorldDog* dog = OwnedDog();
    if (manhole) {
        QueueAnimation(playerObject, player->ManholeApproachPoint(*manhole).exitAnimation);
        QueueVisibility(QueuedAction::typeShow, manhole);
        // With a dog still to come the manhole stays open, and is closed after the dog's own way
        // up.
        QueueAnimation(manhole, dog ? kManholeOpenForDog : kManholeClosed);
    }
    QueueAnimation(playerObject, kStandingFirst + facing - 1);
    QueuePlayerVoice(kVoiceManholeUp, 0);
    if (dog) {
        RufkinObject* dogObject = dog->Object();
        QueueVisibility(QueuedAction::typeHide, manhole);
        QueueVisibility(QueuedAction::typeShow, dogObject);
        if (manhole) {
            // The approach chooses the animations of the dog's way up too.
            GamePoint3 approach;
            dog->ManholeApproachPoint(approach);
            QueueAnimation(dogObject, dog->GetManholeUpAnimation());
            QueueVisibility(QueuedAction::typeShow, manhole);
            QueueAnimation(manhole, kManholeClosed);
        }
        QueueAnimation(dogObject, kDogStanding);
        QueueDogVoice(kVoiceManholeUp);
    }

    if (manhole) {
        const WorldPlayer::ManholeExit exit = player->ManholeExitPoint(*manhole);
        if (exit.blocked)
            NSysLog("Placing player next to manhole even though he's blocked\n");
        playerObject->MoveTo(exit.x, exit.y, 0);
    }
    // Hidden at once, since the player already stands at the exit while the queue has yet to play;
    // the show queued above brings the player back.
    playerObject->SetVisible(false);
    if (dog)
        PlaceDogAtManhole(*dog, manhole != nullptr);

    player->SetGoalState(WorldPlayer::kGoalNone);
    if (player->HasBrain())
        player->ResetBrain();
    ClearPendingPick();
    if (mover) {
        mover->Stop();
        mover->SetFacing(facing, true);
    }
}

void World::PlaceDogAtManhole(WorldDog& dog, bool manhole)
{
    RufkinObject* dogObject = dog.Object();
    if (manhole) {
        // Starts from the dog's own position, so a coordinate that ManholeExitPoint leaves alone
        // keeps its old value.
        GamePoint3 beside{dogObject->GetX(), dogObject->GetY(), dogObject->GetZ()};
        dog.ManholeExitPoint(beside);
        dogObject->MoveTo(beside.x, beside.y, beside.z);
    }
    // Hidden until the show that RunManholeArrival queued for the dog is played, whether or not
    // there was a manhole to place it at.
    dogObject->SetVisible(false);
    if (Mobile_AI* mover = dog.Mobile()) {
        mover->ClearPath();
        mover->Stop();
        mover->SetFacing(kDogFacing, true);
    }
}
