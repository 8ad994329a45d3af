#include <algorithm>
#include <cstdlib>

#include "AI/Mobile_AI.h"
#include "AI/WorldPlayer.h"
#include "Base/GameInstance.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "World/TrapComponent.h"

// What computer players and the characters ask of the game controller: the
// objects still worth opening, the trap components they need, walks to a
// pick; and the dynamic seeds after a suspect's answer.

namespace {

constexpr int64_t kNearDistance = 250;
constexpr int32_t kHeldByPlayer = 10;
constexpr int32_t kRestAnimation = 0;

int64_t ApproxDistance(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    const int64_t a = std::llabs(x2 - x1);
    const int64_t b = std::llabs(y2 - y1);
    return a + b - (std::min(a, b) >> 1);
}

bool IsRare(int32_t id) noexcept
{
    return id % 3 == 0;
}

}  // namespace

bool World::IsSpotSeeded(int32_t index) const
{
    return m_AreaSeeding.IsSpotSeeded(CurrentPlayerIndex(), m_area.current, index);
}

RufkinObject* World::FirstOpenableObject(int32_t& index) const
{
    for (size_t i = 0; i < m_areaLists.interactiveObjects.size(); ++i) {
        if (IsSpotSeeded(static_cast<int32_t>(i))) {
            index = static_cast<int32_t>(i);
            return m_areaLists.interactiveObjects[i];
        }
    }
    index = -1;
    return nullptr;
}

RufkinObject* World::NearbyUnopenedObject()
{
    for (size_t i = 0; i < m_areaLists.interactiveObjects.size(); ++i) {
        RufkinObject* object = m_areaLists.interactiveObjects[i];
        if (object && IsSpotSeeded(static_cast<int32_t>(i)) && IsNearCurrentPlayer(*object))
            return object;
    }
    return nullptr;
}

bool World::IsNearCurrentPlayer(const RufkinObject& object)
{
    WorldPlayer* player = CurrentPlayer();
    if (!player)
        return false;
    const RufkinObject* self = player->Object();
    return ApproxDistance(self->GetX(), self->GetY(), object.GetX(), object.GetY()) < kNearDistance;
}

// The walk of a computer's pick; false, the player stopped and the pick
// cleared, when no path leads there. For a pick, a chase that is running
// after the walk was planned (one its arrival started at once, the player
// standing beside the object) owns the player's goal: nothing is undone.
bool World::WalkToPickedObject(RufkinObject& object, bool pick)
{
    WorldPlayer* player = CurrentPlayer();
    if (!player)
        return false;
    if (player->WalkTo(object.GetX(), object.GetY())) {
        if (IsNetworkGame())
            player->SendMoveTo(object.GetX(), object.GetY());
        if (player->MotionState() != WorldPlayer::kWalking)
            player->SetMotionState(WorldPlayer::kWalking, true);
        return true;
    }
    if (pick && m_chase.running)
        return false;
    if (pick && player->HasBrain())
        player->ResetBrain();
    // Beside the object the pick has been handled at once; a villain spawn
    // there gave the player the chase's goal, which must stay for the chase
    // to end.
    const int32_t goal = player->GoalState();
    if (goal != WorldPlayer::kGoalGetCaught && goal != WorldPlayer::kGoalGotAway)
        player->SetGoalState(WorldPlayer::kGoalNone);
    ClearPendingPick();
    if (Mobile_AI* mover = player->Mobile())
        mover->Stop();
    return false;
}

bool World::AIPickObject(RufkinObject* object, int32_t index)
{
    if (!object)
        return false;
    m_pick = {kPickInteractive, index, object};
    return WalkToPickedObject(*object, true);
}

void World::AIWalkToObject(RufkinObject* object)
{
    if (object)
        WalkToPickedObject(*object, false);
}

bool World::IsNeededComponent(const WorldPlayer& player, int32_t id) const
{
    if (!player.HasRarePiece())
        return !IsRare(id);
    const int32_t rare = player.ComponentInSlot(0);
    return id == rare + 1 || id == rare + 2;
}

RufkinObject* World::NeededComponentInArea(int32_t seat)
{
    auto* player = static_cast<WorldPlayer*>(PlayerAt(seat));
    if (!player)
        return nullptr;
    for (RufkinObject* object : m_pieces.trapComponents) {
        if (!object || !object->IsVisible())
            continue;
        const int32_t id = static_cast<TrapComponent*>(object)->GetId();
        if (!player->HasRarePiece() && !IsRare(id))
            return object;
        if (IsNeededComponent(*player, id) && !player->HasComponent(id))
            return object;
    }
    return nullptr;
}

RufkinObject* World::RarePieceInArea() const
{
    for (RufkinObject* object : m_pieces.trapComponents) {
        if (object && object->IsVisible() && IsRare(static_cast<TrapComponent*>(object)->GetId()))
            return object;
    }
    return nullptr;
}

template <typename Test>
bool World::AreaHoldsPresent(int32_t area, Test test) const
{
    if (!IsArea(area))
        return false;
    const std::vector<int32_t>& ids = m_AreaSeeding.Components(area);
    const std::vector<uint8_t>& visible = m_AreaSeeding.ComponentVisible(area);
    for (size_t j = 0; j < ids.size(); ++j) {
        if (visible[j] != 0 && test(ids[j]))
            return true;
    }
    return false;
}

bool World::AreaHoldsNeededComponent(int32_t seat, int32_t area) const
{
    const WorldPlayer* player = seat >= 0 && seat < kSeats ? m_cast.players[static_cast<size_t>(seat)] : nullptr;
    // A piece the player holds already is not needed, as in the area at
    // hand: a copy of it elsewhere would send the player there, find nothing
    // to take and send it on, for ever.
    return player && AreaHoldsPresent(
                         area, [&](int32_t id) { return IsNeededComponent(*player, id) && !player->HasComponent(id); });
}

bool World::AreaHoldsRarePiece(int32_t area) const
{
    return AreaHoldsPresent(area, IsRare);
}

int32_t World::WhereIsComponent(int32_t id) const
{
    const int32_t area = m_AreaSeeding.AreaOfComponent(id);
    if (area != kNoArea)
        return area;
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        const WorldPlayer* player = m_cast.players[static_cast<size_t>(seat)];
        if (player && player->HasComponent(id))
            return kHeldByPlayer + seat;
    }
    return kNoArea;
}

void World::ReturnComponentToArea(int32_t area, int32_t index)
{
    m_AreaSeeding.ShowComponent(area, index);
    if (area != m_area.current || index < 0)
        return;
    const auto i = static_cast<size_t>(index);
    const std::vector<RufkinObject*>& tiles = m_areaLists.trapStartTiles;
    if (i >= m_pieces.trapComponents.size() || i >= tiles.size() || !m_pieces.trapComponents[i] || !tiles[i]) {
        NSysLog("ERROR: no trap component or start tile %d to return to\n", index);
        return;
    }
    RufkinObject* component = m_pieces.trapComponents[i];
    const RufkinObject* tile = tiles[i];
    component->MoveTo(tile->GetX(), tile->GetY(), tile->GetZ());
    component->SetVisible(true);
    component->StartAnimation(kRestAnimation);
}

int32_t World::RandomClue(int32_t seat)
{
    auto* player = static_cast<WorldPlayer*>(PlayerAt(seat));
    const std::vector<int32_t> found = player ? player->FoundClues() : std::vector<int32_t>{};
    return Random().RandomClue(m_AreaSeeding.Withheld(), found);
}

AreaSeeding::DynamicTarget World::DynamicTargetFor(int32_t seat)
{
    AreaSeeding::DynamicTarget target;
    target.player = static_cast<WorldPlayer*>(PlayerAt(seat));
    target.difficulty = m_services.setup.GetDifficulty();
    if (IsNetworkGame())
        target.broadcast = [this](const GameEvent& event) { PostEvent(event, false); };
    return target;
}

int32_t World::SeedClue(int32_t area, int32_t seat, int32_t distance, bool duplicated)
{
    return m_AreaSeeding.SeedClue(area, seat, distance, duplicated, DynamicTargetFor(seat));
}

int32_t World::SeedSnack(int32_t area, int32_t seat, int32_t distance)
{
    return m_AreaSeeding.SeedSnack(area, seat, distance, DynamicTargetFor(seat));
}
