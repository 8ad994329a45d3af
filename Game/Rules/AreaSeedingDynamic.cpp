/*
 * Places a clue or a snack in one seat's world while a game runs. SeedClue and SeedSnack both get
 * an area and its empty spots from the longer DynamicArea, which leaves the choice by distance to
 * the shorter one. They then draw what is still open, send the event when the target has a
 * broadcast, set the spot and tell the player's holdings. The draws come in a fixed order: area,
 * then clue, then spot. A failure returns kNoArea before anything is sent or placed.
 */
#include <algorithm>

#include "AI/PlayerHoldings.h"
#include "AI/SharedRandom.h"
#include "Rules/AreaSeeding.h"
#include "Sys/NSysLog.h"

// Seeds placed during the game after a suspect's answer. On a network game
// the deciding machine broadcasts each one; the others place it through
// SetSpot, so they draw nothing here.

namespace {

constexpr int32_t kManyKnownClues = 12;
constexpr int32_t kHardDifficulty = 2;

}  // namespace

// Distance 0 means the area itself, 1 one of its neighbours and 2 one of the other areas; the last
// two draw among those with a free spot. A distance outside 0-2 gives the area back with no draw
// and no test for room, which the longer overload makes up for by looking for empty spots.
int32_t AreaSeeding::DynamicArea(int32_t seat, int32_t area, int32_t distance)
{
    auto hasRoom = [this, seat](int32_t candidate) {
        const SeededSpotList* list = WorldList(seat, candidate);
        return list && list->CountGood() + list->CountBad() < SeededSpotList::kSpots;
    };
    if (distance == 0)
        return hasRoom(area) ? area : kNoArea;
    if (distance != 1 && distance != 2)
        return area;
    const AreaNeighbours& map = Neighbours(area);
    std::vector<int32_t> candidates;
    std::copy_if(distance == 1 ? map.Neighbours().begin() : map.Others().begin(),
                 distance == 1 ? map.Neighbours().end() : map.Others().end(), std::back_inserter(candidates), hasRoom);
    if (candidates.empty())
        return kNoArea;
    return candidates[Draw(static_cast<uint32_t>(candidates.size()))];
}

// The list must come in empty, since its being empty afterwards is what signals failure: it stays
// so when no area was chosen and when the chosen one is full.
int32_t AreaSeeding::DynamicArea(int32_t seat, int32_t area, int32_t distance, const DynamicTarget& target,
                                 std::vector<int32_t>& empty)
{
    // Neighbours() throws for an area out of range, so the area is checked before the choice.
    if (!target.player || !WorldOf(seat) || !IsArea(area))
        return kNoArea;
    const int32_t chosen = DynamicArea(seat, area, distance);
    if (IsArea(chosen))
        empty = EmptySpots(seat, chosen);
    return empty.empty() ? kNoArea : chosen;
}

std::vector<int32_t> AreaSeeding::EmptySpots(int32_t seat, int32_t area) const
{
    std::vector<int32_t> empty;
    if (const SeededSpotList* list = WorldList(seat, area)) {
        for (int32_t k = 0; k < SeededSpotList::kSpots; ++k) {
            if (!list->Spot(k).IsUsed())
                empty.push_back(k);
        }
    }
    return empty;
}

// The world pointer is used unchecked, so the area and seat must have come through the longer
// DynamicArea, which proves that the world exists.
int32_t AreaSeeding::PlaceClue(int32_t clue, int32_t spot, int32_t area, int32_t seat, const DynamicTarget& target)
{
    if (target.broadcast) {
        NSysLog("Sending broadcast of dynamic area seed for player %d, index %d, clue %d, area %d\n", seat, spot, clue,
                area);
        target.broadcast({GameEvent::typeDynamicAreaSeed, spot, SeededSpot::kindClue, clue, area, seat});
    }
    WorldList(seat, area)->Set(spot, SeededSpot::kindClue, clue, 1);
    target.player->AddClueHotspot(spot, area);
    return area;
}

int32_t AreaSeeding::PlaceKnownClue(const std::vector<int32_t>& known, int32_t area, int32_t seat,
                                    const std::vector<int32_t>& empty, const DynamicTarget& target)
{
    const int32_t clue = known[Draw(static_cast<uint32_t>(known.size()))];
    const int32_t spot = empty[Draw(static_cast<uint32_t>(empty.size()))];
    return PlaceClue(clue, spot, area, seat, target);
}

int32_t AreaSeeding::SeedClue(int32_t area, int32_t seat, int32_t distance, bool duplicated,
                              const DynamicTarget& target)
{
    NSysLog("AreaSeeding::SeedClue(area %d,distance %d,duplicated %d\n", area, distance, duplicated ? 1 : 0);
    if (distance < 0)
        return kNoArea;
    std::vector<int32_t> empty;
    const int32_t chosen = DynamicArea(seat, area, distance, target, empty);
    if (!IsArea(chosen))
        return kNoArea;

    const std::vector<int32_t> known = target.player->FoundClues();
    // A clue already found is placed again in two cases: on the hardest difficulty when a
    // duplicate is asked for, and on any difficulty from 13 found clues on. Of the 18 clues a new
    // game withholds 5, so 13 different found ones leave nothing new to place.
    if ((target.difficulty == kHardDifficulty && duplicated && !known.empty()) ||
        static_cast<int32_t>(known.size()) > kManyKnownClues)
        return PlaceKnownClue(known, chosen, seat, empty, target);

    // Withheld clues are left out so that the player never receives one this way.
    std::vector<int32_t> candidates;
    for (int32_t clue = 0; clue < kClues; ++clue) {
        if (std::find(known.begin(), known.end(), clue) == known.end() &&
            std::find(m_withheld.begin(), m_withheld.end(), clue) == m_withheld.end())
            candidates.push_back(clue);
    }
    // The draw for the area may already have been spent here, so even a failed call can advance
    // the shared generator.
    if (candidates.empty())
        return kNoArea;
    const int32_t clue = candidates[Draw(static_cast<uint32_t>(candidates.size()))];
    const int32_t spot = empty[Draw(static_cast<uint32_t>(empty.size()))];
    return PlaceClue(clue, spot, chosen, seat, target);
}

int32_t AreaSeeding::SeedSnack(int32_t area, int32_t seat, int32_t distance, const DynamicTarget& target)
{
    std::vector<int32_t> empty;
    const int32_t chosen = DynamicArea(seat, area, distance, target, empty);
    if (!IsArea(chosen))
        return kNoArea;
    const int32_t spot = empty[Draw(static_cast<uint32_t>(empty.size()))];
    if (target.broadcast) {
        NSysLog("Sending broadcast of dynamic area seed for player %d, index %d, snack, area %d\n", seat, spot, chosen);
        target.broadcast({GameEvent::typeDynamicAreaSeed, spot, SeededSpot::kindSnack, kNoClue, chosen, seat});
    }
    WorldList(seat, chosen)->Set(spot, SeededSpot::kindSnack, kNoClue, 1);
    target.player->AddSnackHotspot(spot, chosen);
    return chosen;
}
