/*
 * Collects what level objects report at area set-up into the lists the rules work from, and
 * answers questions on seats and display from the cast and the services. The order of registration
 * matters: the hit test walks the pickables from the front, and interactive objects are known by
 * their index. Chase points and exits are handed on to the chase sequence and not kept here, while
 * player time and wheel results leave as posted events.
 */
#include <algorithm>

#include "AI/GameUi.h"
#include "AI/WorldPlayer.h"
#include "Rules/GameSession.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"

// What level objects tell the game controller while an area is set up, and
// the turn engines' view of the game.

RufkinObject* World::GetCurrentPlayerObject()
{
    WorldPlayer* player = CurrentPlayer();
    return player ? player->Object() : nullptr;
}

void World::AddPickable(RufkinObject* object)
{
    // A repeated report is dropped, so an object keeps its first place in the list, and with it
    // its rank in the hit test.
    if (std::find(m_areaLists.pickables.begin(), m_areaLists.pickables.end(), object) == m_areaLists.pickables.end())
        m_areaLists.pickables.push_back(object);
}

void World::AddInteractiveObject(RufkinObject* object)
{
    // Their index is the seed slot: a level with more than the slots has no
    // place for the rest.
    if (static_cast<int32_t>(m_areaLists.interactiveObjects.size()) >= kMaxInteractiveObjects) {
        NSysLog("ERROR: World: more than %d interactive objects in the area; one is left out.\n",
                kMaxInteractiveObjects);
        return;
    }
    // Unlike the pickables, repeats are not filtered: an object reported twice takes two slots,
    // and a search by object finds the first.
    m_areaLists.interactiveObjects.push_back(object);
}

bool World::HasAreaSign(const RufkinObject* object) const
{
    return std::any_of(m_areaLists.areaSigns.begin(), m_areaLists.areaSigns.end(),
                       [object](const AreaSign& sign) { return sign.sign == object; });
}

void World::AddAreaSign(int32_t area, RufkinObject* object)
{
    m_areaLists.areaSigns.push_back({area, object});
}

void World::AddGoToPoint(int32_t x, int32_t y, int32_t z)
{
    m_area.goToPoints.push_back({x, y, z});
}

void World::AddStartTile(RufkinObject* object, int32_t list)
{
    // A number from 0 to kAreas - 1 files the tile under that entry list, without repeats; any
    // other, such as -1, files it under the start tiles, where repeats stay.
    if (list >= 0 && list < kAreas) {
        std::vector<RufkinObject*>& tiles = m_areaLists.entryTiles[static_cast<size_t>(list)];
        if (std::find(tiles.begin(), tiles.end(), object) == tiles.end())
            tiles.push_back(object);
    } else
        m_areaLists.startTiles.push_back(object);
}

void World::SetChasePointA(int32_t x, int32_t y)
{
    // With no sequence in place the point is lost, so the sequence has to exist before this report
    // comes.
    if (m_chase.sequence)
        m_chase.sequence->SetChasePointA(x, y);
}

void World::SetChasePointB(int32_t x, int32_t y)
{
    if (m_chase.sequence)
        m_chase.sequence->SetChasePointB(x, y);
}

void World::AddChaseExit(int32_t area, int32_t x, int32_t y)
{
    if (m_chase.sequence)
        m_chase.sequence->AddExit(area, x, y);
}

void World::SetChaseSlotObject(RufkinObject* object, int32_t index)
{
    if (m_chase.sequence)
        m_chase.sequence->SetSlotObject(object, index);
}

void World::ClearPendingPick()
{
    m_pick = {};
}

TurnBudget* World::PlayerAt(int32_t seat)
{
    // Null for a seat out of range, and also where the seat's entry is null, so callers have to
    // test the result.
    return seat >= 0 && seat < kSeats ? m_cast.players[static_cast<size_t>(seat)] : nullptr;
}

bool World::DialogCurrent() const
{
    return m_services.ui.DialogCurrent();
}

TurnDisplay& World::Display()
{
    return m_services.ui.Bar();
}

bool World::IsHost() const
{
    return m_services.session.IsHost();
}

int32_t World::OwnSeat() const
{
    return m_services.session.OwnSlot();
}

void World::PostPlayerTime(int32_t ms)
{
    PostEvent({GameEvent::typePlayerTime, ms}, false);
}

void World::PostWheelResult(SharedRandom::Wheel wheel, int32_t segment)
{
    // The two wheels use different fields of the event: the fun wheel's segment goes in the first
    // value, the chaos wheel's in the second, after a zero.
    if (wheel == SharedRandom::Wheel::fun)
        PostEvent({GameEvent::typeFunWheelResult, segment}, false);
    else
        PostEvent({GameEvent::typeChaosWheelResult, 0, segment}, false);
}
