/*
 * Answers a brain's questions from two sources: the player's own records, such as clues and
 * hotspot lists, and the game controller, looked up again on each call that needs it. Without a
 * controller those calls fall back to a neutral result such as null, false or 0. Calls that act
 * rather than answer hand the work on, goals to the player's action queue and picks to the
 * controller.
 */
#include "AI/AIActionQueue.h"
#include "AI/GameSound.h"
#include "AI/PlayerGameView.h"
#include "AI/Player_AI.h"
#include "AI/SeedingView.h"
#include "AI/SharedRandom.h"
#include "Base/GameInstance.h"
#include "World/ApproxDistance.h"

// What a computer player's brain reads of it and of the game around it.

namespace {

bool IsSuspectId(int32_t suspect) noexcept
{
    return suspect >= 0 && suspect < kSuspects;
}

bool HasEntryIn(const NSysArray<HotspotPair>& list, int32_t area)
{
    for (const HotspotPair& entry : list) {
        if (entry.area == area)
            return true;
    }
    return false;
}

}  // namespace

Brain* Player_AI::BrainWithEngine() const
{
    if (m_brain) {
        const PlayerGameView* world = Controller();
        // Outside a world the engine becomes null, so the brain does not keep a pointer from an
        // earlier one.
        m_brain->SetEngine(world ? world->Engine() : nullptr);
    }
    return m_brain.get();
}

int32_t Player_AI::ClueCount(int32_t suspect) const
{
    // The range check must precede the cast, which would turn -1 into a huge index.
    return IsSuspectId(suspect) ? m_clues[static_cast<size_t>(suspect)].count : 0;
}

int32_t Player_AI::DroppedRarePieceArea() const
{
    // The id decides whether a piece is recorded; the area counts only when the id is not
    // negative.
    return m_droppedRare.id >= 0 ? m_droppedRare.area : kNoArea;
}

bool Player_AI::HasSnackHotspotHere() const
{
    return HasEntryIn(m_ss_hotspot_list, PlayerArea());
}

bool Player_AI::HasClueHotspotHere() const
{
    return HasEntryIn(m_clue_hotspot_list, PlayerArea());
}

bool Player_AI::AnySeededObjectHere() const
{
    int32_t index = -1;
    return NearestSeededObject(index) != nullptr;
}

// Index is the object's place in InteractiveObjects, the same number IsSpotSeeded takes, so
// skipped entries still count. It stays -1 when null is returned.
RufkinObject* Player_AI::NearestSeededObject(int32_t& index) const
{
    index = -1;
    const PlayerGameView* world = Controller();
    if (!world)
        return nullptr;
    RufkinObject* nearest = nullptr;
    int32_t best = 0;
    const std::vector<RufkinObject*>& objects = world->InteractiveObjects();
    for (size_t i = 0; i < objects.size(); ++i) {
        RufkinObject* object = objects[i];
        if (!object || !world->IsSpotSeeded(static_cast<int32_t>(i)))
            continue;
        const int32_t distance = DistanceTo(*object);
        // The null test accepts the first candidate, as best starts at 0. On a tie the earlier
        // object stays: seeded distances 40, 25, 25 give index 1.
        if (!nearest || distance < best) {
            nearest = object;
            best = distance;
            index = static_cast<int32_t>(i);
        }
    }
    return nearest;
}

bool Player_AI::AreaHoldsSeeds() const
{
    PlayerGameView* world = Controller();
    return world && world->Seeding().HasSeeds(PlayerArea(), m_slot);
}

RufkinObject* Player_AI::RarePieceInArea() const
{
    const PlayerGameView* world = Controller();
    return world ? world->RarePieceInArea() : nullptr;
}

RufkinObject* Player_AI::NeededComponentInArea() const
{
    PlayerGameView* world = Controller();
    return world ? world->NeededComponentInArea(m_slot) : nullptr;
}

int32_t Player_AI::DistanceTo(const RufkinObject& object) const
{
    // Only x and y count; a height difference adds nothing.
    return static_cast<int32_t>(ApproxDistance(GetX(), GetY(), object.GetX(), object.GetY()));
}

bool Player_AI::TryPick(RufkinObject* object)
{
    PlayerGameView* world = Controller();
    // A pick still pending refuses the new one before AIPickCheck runs.
    return world && object && !world->PickPending() && world->AIPickCheck(object);
}

void Player_AI::ClearPendingPick()
{
    if (PlayerGameView* world = Controller())
        world->ClearPendingPick();
}

int32_t Player_AI::Culprit() const
{
    PlayerGameView* world = Controller();
    return world ? world->Seeding().Culprit() : kNoSuspect;
}

int32_t Player_AI::Difficulty() const
{
    const PlayerGameView* world = Controller();
    return world ? world->Setup().GetDifficulty() : 0;
}

bool Player_AI::SeatHoldsPlayer(int32_t seat) const
{
    PlayerGameView* world = Controller();
    // The seat's range is checked before it reaches the setup or PlayerAt.
    return world && seat >= 0 && seat < kSeats && world->Setup().GetPlayerKind(seat) != GameInstance::kindNone &&
           world->PlayerAt(seat) != nullptr;
}

SharedRandom& Player_AI::Random()
{
    // Outside a game controller (a player on its own in a test) the
    // process's generator stands in.
    PlayerGameView* world = Controller();
    return world ? world->Random() : SharedRandom::Get();
}

bool Player_AI::PushGoal(int32_t code)
{
    // Without a queue, as for a human, the goal is dropped and the result is false.
    return m_queue && m_queue->Push(code);
}

void Player_AI::PlayGoalSample()
{
    if (PlayerGameView* world = Controller())
        world->Sound().PlaySample(0);
}
